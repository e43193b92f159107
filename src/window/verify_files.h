#pragma once
// File > "Verify files...": the chosen WAV files and movies read back by the verifier, with
// progress on the status line, and its text report in a dialog that can be copied.

class Feedback;
class Prefs;
class QWidget;

void verifyChosenFiles(QWidget* parent, Prefs& prefs, Feedback& feedback);
