#pragma once
// Small file helpers for tests that lay out folders and files to read.

#include <QByteArray>
#include <QString>

// Writes the bytes, creating the parent folders; fails the calling test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString& path);

// A shell program: `#!/bin/sh` and the body, executable by its owner.
void writeProgram(const QString& path, const QByteArray& body);
