#pragma once
// A clip's name becomes its output files' names ("NAME.wav", "NAME.mov") in the render
// folder, and render folders move between systems: a name is cleaned so that it stays in
// that folder and is a valid file name on Linux, macOS and Windows alike.

#include <QString>

// The name without a media file's extension at its end (".mov", ".wav", ".MXF", ".braw"...):
// a clip named after its file must not get "A001.mov.wav". Any case; a name that is only an
// extension (".mov") stays as it is.
QString withoutMediaExtension(const QString& name);

// The name without its media extension, then: folder separators, control characters and the
// characters Windows refuses (: * ? " < > |) become "_"; a Windows device name (CON, NUL,
// COM1...) gets a leading "_"; a name of dots and spaces alone becomes empty. An empty result
// means the name cannot name a file: the clip keeps its default name. A result that differs
// from withoutMediaExtension(name) is worth a notice.
QString cleanClipFileName(const QString& name);

// What two file names are compared by: render folders sit on file systems that ignore case
// (macOS, Windows, shared drives), and macOS keeps "é" decomposed, so "Café" typed either way
// is one file there. NFC-normalised, then case-folded.
QString fileNameKey(const QString& name);
