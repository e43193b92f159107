#pragma once
// A clip's name becomes its output files' names ("NAME.wav", "NAME.mov") in the render
// folder, and render folders move between systems: a name is cleaned so that it stays in
// that folder and is a valid file name on Linux, macOS and Windows alike.

#include <QString>

// Folder separators, control characters and the characters Windows refuses
// (: * ? " < > |) become "_"; a Windows device name (CON, NUL, COM1...) gets a leading "_";
// a name of dots and spaces alone becomes empty. An empty result means the name cannot
// name a file: the clip keeps its default name.
QString cleanClipFileName(const QString& name);
