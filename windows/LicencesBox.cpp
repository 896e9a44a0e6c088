// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/LicencesBox.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace veltrana {

QString LicencesText() {
  return QStringLiteral(
      "Veltrana is free software: you can redistribute it and/or modify it under the terms of the GNU "
      "General Public License as published by the Free Software Foundation; either version 2 of the "
      "License, or (at your option) any later version.\n"
      "\n"
      "Fits use the Levenberg-Marquardt solver of Eigen, under the Mozilla Public License 2.0. It is "
      "derived from MINPACK:\n"
      "This product includes software developed by the University of Chicago, as Operator of Argonne "
      "National Laboratory.\n");
}

TLicencesBox::TLicencesBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LicencesBox"));
  setWindowTitle(QStringLiteral("Licences"));
  auto* layout = new QVBoxLayout(this);
  Text = new QPlainTextEdit(LicencesText(), this);
  Text->setObjectName(QStringLiteral("LicencesText"));
  Text->setReadOnly(true);
  Text->setAccessibleName(QStringLiteral("Licences"));
  Text->setMinimumSize(420, 180);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Text);
  layout->addWidget(buttons);
}

}  // namespace veltrana
