#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace palette {

// Every dialog the palette and the finder open goes through here, so that
// the teacher sees all of it, in Arabic: right to left, kept above every
// window (the palette stays above all others, and a dialog under it would
// be hidden in part), and wholly on the screen of the window it belongs to.
// Qt's own texts (OK, Cancel, the file choosers' labels) come in Arabic
// once LoadArabicTranslations has run.

// Loads Qt's Arabic translations for the whole program. The program keeps
// its left-to-right layout, which the palette's design assumes; each
// dialog is turned right to left here.
void LoadArabicTranslations();

// Runs `dialog` modally, as QDialog::exec does, once it is made right to
// left, above every window and on the screen.
int RunDialog(QDialog& dialog);

// A line of text asked for, as QInputDialog::getText asks; `ok` tells
// whether she accepted it.
QString AskText(QWidget* parent, const QString& title, const QString& label, const QString& text, bool* ok);

// A file to save to or to open, as QFileDialog::getSaveFileName and
// getOpenFileName ask; empty when she cancels. Qt's own chooser, not the
// desktop's, which could neither be kept above the palette nor be sure to
// speak Arabic.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter);
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter);

} // namespace palette
