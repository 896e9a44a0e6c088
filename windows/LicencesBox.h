// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The licences of the program and of the code compiled into it, with the acknowledgements those
// licences ask to be shown where such acknowledgements appear; reached from the About box.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace veltrana {

// The text the box shows, the acknowledgement of the least-squares solver's origin among it.
QString LicencesText();

class TLicencesBox : public QDialog {
  Q_OBJECT

 public:
  explicit TLicencesBox(QWidget* parent = nullptr);

  QPlainTextEdit* Text;
};

}  // namespace veltrana
