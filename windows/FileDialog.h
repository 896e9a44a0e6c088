// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TFileDialog: the program's own open and save dialog. Qt's dialog keeps its history, last folder
// and column widths in the user's settings, so that one run would change the next; this one starts
// where it is told, keeps nothing, and looks nothing up in the desktop's settings, icon themes or
// file-type database. A folder shown with its files and sub-folders, the name box, the filters.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

namespace veltrana {

class TFileDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Open, Save };
  // qtFilters as Qt writes them, "Name (*.a *.b)" each; the first is selected. The dialog starts in
  // folder and proposes proposedName.
  TFileDialog(QWidget* parent, Mode mode, const QStringList& qtFilters, const QString& folder,
              const QString& proposedName);
  ~TFileDialog() override;

  QString Folder() const { return folder_; }
  void SetFolder(const QString& folder);
  QStringList NameFilters() const { return filters_; }
  int SelectedFilter() const;
  void SelectFilter(int index);
  QString FileName() const;
  void SetFileName(const QString& name);
  // After the dialog was accepted: the name in the box, in the folder shown, as a full path.
  QString ChosenPath() const { return chosen_; }

 public slots:
  // What the default button does: a folder typed or chosen is entered, a pattern becomes the list's
  // filter, anything else is the choice, whether such a file exists or not; a save dialog asks
  // first whether an existing file is to be replaced, and stays open on No.
  void accept() override;

 private:
  void Activated(const QModelIndex& index);
  void ApplyFilter(const QStringList& patterns);

  Mode mode_;
  QStringList filters_;
  QString folder_;
  QString chosen_;
  QFileSystemModel* model_;
  QLineEdit* lookIn_;
  QListView* list_;
  QLineEdit* name_;
  QComboBox* types_;
  QPushButton* up_;
};

// The patterns of a filter as Qt writes it: "Text files (*.txt *.asc)" gives *.txt and *.asc.
QStringList FilterPatterns(const QString& qtFilter);

}  // namespace veltrana
