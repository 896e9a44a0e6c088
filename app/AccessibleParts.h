// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a screen reader is told of the parts Qt's own accessibility describes too little: a label
// that holds a value (a result, the status line) says its name and reads its text as its value; a
// combo box with a name says that name (Qt on this desktop gives the current choice instead) and
// its choice as its value; the diagram picture is an image described by what it shows; a
// coefficient's slider reads as the coefficient's value.
class QLabel;

namespace veltrana {

// Installs, once, the factory that gives those parts their descriptions; it comes before the
// controls are made, since a reader may ask for them as soon as they exist. The parts are found by
// their kind and by the mark NameValueLabel leaves.
void InstallAccessibleParts();

// The label is read as `name`, with its text (plain, also when the label shows rich text) as the
// value and as readable text.
void NameValueLabel(QLabel* label, const char* name);

}  // namespace veltrana
