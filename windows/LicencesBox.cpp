// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/LicencesBox.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace veltrana {

// Builds the licence notices as one string and shows them in a small read-only dialog.
// LicencesText keeps no state and returns the same text on each call; the TLicencesBox constructor
// puts it into the text field once, and from then on the dialog only scrolls it and closes.
QString LicencesText() {
  // The compiler joins the pieces with nothing between them, so each must bring its own trailing
  // space or line break; without it the last word of one piece would run into the first of the
  // next. Paragraphs without inner breaks wrap to the width of the field, while the Minpack notice
  // carries a break at the end of each of its short lines and keeps that layout however wide the
  // window is.
  return QStringLiteral(
      "Veltrana is free software: you can redistribute it and/or modify it under the terms of the GNU "
      "General Public License as published by the Free Software Foundation; either version 2 of the "
      "License, or (at your option) any later version.\n"
      "\n"
      "This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without "
      "even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU "
      "General Public License for more details.\n"
      "\n"
      "Fits use the matrix code of Eigen, under the Mozilla Public License 2.0: This Source Code Form is "
      "subject to the terms of the Mozilla Public License, v. 2.0. If a copy of the MPL was not distributed "
      "with this file, You can obtain one at http://mozilla.org/MPL/2.0/.\n"
      "\n"
      "Its Levenberg-Marquardt solver is derived from MINPACK and is under the Mozilla Public License 2.0 "
      "and the Minpack licence:\n"
      "\n"
      "Minpack Copyright Notice (1999) University of Chicago.  All rights reserved\n"
      "\n"
      "Redistribution and use in source and binary forms, with or\n"
      "without modification, are permitted provided that the\n"
      "following conditions are met:\n"
      "\n"
      "1. Redistributions of source code must retain the above\n"
      "copyright notice, this list of conditions and the following\n"
      "disclaimer.\n"
      "\n"
      "2. Redistributions in binary form must reproduce the above\n"
      "copyright notice, this list of conditions and the following\n"
      "disclaimer in the documentation and/or other materials\n"
      "provided with the distribution.\n"
      "\n"
      "3. The end-user documentation included with the\n"
      "redistribution, if any, must include the following\n"
      "acknowledgment:\n"
      "\n"
      "   \"This product includes software developed by the\n"
      "   University of Chicago, as Operator of Argonne National\n"
      "   Laboratory.\n"
      "\n"
      "Alternately, this acknowledgment may appear in the software\n"
      "itself, if and wherever such third-party acknowledgments\n"
      "normally appear.\n"
      "\n"
      "4. WARRANTY DISCLAIMER. THE SOFTWARE IS SUPPLIED \"AS IS\"\n"
      "WITHOUT WARRANTY OF ANY KIND. THE COPYRIGHT HOLDER, THE\n"
      "UNITED STATES, THE UNITED STATES DEPARTMENT OF ENERGY, AND\n"
      "THEIR EMPLOYEES: (1) DISCLAIM ANY WARRANTIES, EXPRESS OR\n"
      "IMPLIED, INCLUDING BUT NOT LIMITED TO ANY IMPLIED WARRANTIES\n"
      "OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE, TITLE\n"
      "OR NON-INFRINGEMENT, (2) DO NOT ASSUME ANY LEGAL LIABILITY\n"
      "OR RESPONSIBILITY FOR THE ACCURACY, COMPLETENESS, OR\n"
      "USEFULNESS OF THE SOFTWARE, (3) DO NOT REPRESENT THAT USE OF\n"
      "THE SOFTWARE WOULD NOT INFRINGE PRIVATELY OWNED RIGHTS, (4)\n"
      "DO NOT WARRANT THAT THE SOFTWARE WILL FUNCTION\n"
      "UNINTERRUPTED, THAT IT IS ERROR-FREE OR THAT ANY ERRORS WILL\n"
      "BE CORRECTED.\n"
      "\n"
      "5. LIMITATION OF LIABILITY. IN NO EVENT WILL THE COPYRIGHT\n"
      "HOLDER, THE UNITED STATES, THE UNITED STATES DEPARTMENT OF\n"
      "ENERGY, OR THEIR EMPLOYEES: BE LIABLE FOR ANY INDIRECT,\n"
      "INCIDENTAL, CONSEQUENTIAL, SPECIAL OR PUNITIVE DAMAGES OF\n"
      "ANY KIND OR NATURE, INCLUDING BUT NOT LIMITED TO LOSS OF\n"
      "PROFITS OR LOSS OF DATA, FOR ANY REASON WHATSOEVER, WHETHER\n"
      "SUCH LIABILITY IS ASSERTED ON THE BASIS OF CONTRACT, TORT\n"
      "(INCLUDING NEGLIGENCE OR STRICT LIABILITY), OR OTHERWISE,\n"
      "EVEN IF ANY OF SAID PARTIES HAS BEEN WARNED OF THE\n"
      "POSSIBILITY OF SUCH LOSS OR DAMAGES.\n"
      "\n"
      "This product includes software developed by the University of Chicago, as Operator of Argonne "
      "National Laboratory.\n");
}

// The controls are made with the dialog as parent, so Qt deletes them with it and no destructor
// has to.
TLicencesBox::TLicencesBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LicencesBox"));
  setWindowTitle(QStringLiteral("Licences"));
  auto* layout = new QVBoxLayout(this);
  // The string is passed as plain text, so quotation marks, angle brackets and the web address in
  // it appear as typed and are not read as markup.
  Text = new QPlainTextEdit(LicencesText(), this);
  Text->setObjectName(QStringLiteral("LicencesText"));
  // Typing is blocked, but the text can still be selected and copied.
  Text->setReadOnly(true);
  Text->setAccessibleName(QStringLiteral("Licences"));
  // Far smaller than the whole text needs, so the dialog fits a small screen and the field
  // scrolls; this is only a lower limit, and enlarging the window shows more.
  Text->setMinimumSize(420, 180);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // A Close button has the reject role, so the box emits rejected and never accepted for it.
  // Closing therefore takes the same path as the Escape key, and one connection is enough.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The order of adding is the order from top to bottom: the text above, the button row below it.
  // The text field takes the extra height when the window grows.
  layout->addWidget(Text);
  layout->addWidget(buttons);
}

}  // namespace veltrana
