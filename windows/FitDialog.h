// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Analysis > Fit to Data...: the data set, the model, the coefficients to vary with their start
// values and optional bounds, Fit, and the result: a table a screen reader reads row by row, the
// figures, the correlations, and Use these coefficients. The logic is engine/FitSession.h; the
// window runs the fit (with its progress and Cancel) and takes a result in through the callbacks.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "engine/FitSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace veltrana {

class TFitDialog : public QDialog {
  Q_OBJECT

 public:
  TFitDialog(FitOffer offer, QWidget* parent = nullptr);

  // Runs the request on the data set (may throw FitFailed, WorkCancelled or another Error).
  std::function<FitResult(const FitRequest&, std::shared_ptr<const MeasuredData> points)> RunFit;
  // A fit that succeeded, with the data set and its name: the window draws its curve over the points.
  std::function<void(const FitResult&, std::shared_ptr<const MeasuredData>, const std::string&)> Fitted;
  // Use these coefficients, through the window's error report (a value the grid cannot hold):
  // the coefficients the grid holds then, none when refused.
  std::function<std::optional<Coefficients>(const FitResult&)> UseCoefficients;

  QComboBox* DataBox = nullptr;
  QLabel* NoDataLabel = nullptr;
  QLabel* ModelLabel = nullptr;
  std::array<QCheckBox*, 10> Vary{};
  std::array<QLabel*, 10> StartLabels{};
  std::array<QLineEdit*, 10> LowBoxes{}, HighBoxes{};
  QPushButton* FitButton = nullptr;
  QPushButton* UseButton = nullptr;
  QTableWidget* ResultTable = nullptr;
  QLabel* FiguresLabel = nullptr;
  QTableWidget* CorrelationTable = nullptr;
  // A failed fit's reason and best sum of squares, or a refused request.
  QLabel* FailureLabel = nullptr;
  // After Use these coefficients: the fitted values the grid holds with fewer digits.
  QLabel* GridNoticeLabel = nullptr;

  // The choices as the controls hold them; a bound box that holds no number is a ConvertError.
  FitChoices Choices() const;
  const std::optional<FitResult>& Result() const { return result_; }
  const FitOffer& Offer() const { return offer_; }

  void ShowResult(const FitResult& r);
  void ShowFailure(const std::string& text);

 public slots:
  void FitButtonClick();
  void UseButtonClick();

 private:
  void ClearResult();
  void Regrow();
  FitOffer offer_;
  std::optional<FitResult> result_;
  // The name of the data set the result was fitted to.
  std::string resultData_;
};

}  // namespace veltrana
