// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The coordinate system dialog, the editor and the About box made for one test case, and each of
// the four windows by the short name the data rows give it: "main", "sc", "ed", "about".
#include <QString>
#include <QWidget>

#include "engine/Parameters.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

namespace veltrana::test {

struct TestWindows {
  TFormSC sc{Params()};
  TFormED ed;
  TAboutBox about;

  QWidget* ByName(const QString& name, QWidget* main) {
    if (name == QLatin1String("main")) return main;
    if (name == QLatin1String("sc")) return &sc;
    if (name == QLatin1String("ed")) return &ed;
    return &about;
  }
};

}  // namespace veltrana::test
