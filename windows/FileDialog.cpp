// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/FileDialog.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>

#include "windows/Dialogs.h"

namespace veltrana {

namespace {

// A folder and a file icon from the pictures built into Qt itself, and plain type names: the
// default provider asks the desktop's icon theme and file-type database about every entry.
class BuiltInIcons : public QAbstractFileIconProvider {
 public:
  BuiltInIcons()
      : folder_(QStringLiteral(":/qt-project.org/styles/commonstyle/images/dirclosed-16.png")),
        file_(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png")) {}
  // Every type but File, drives included, gets the folder picture.
  QIcon icon(IconType type) const override { return type == File ? file_ : folder_; }
  QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }
  QString type(const QFileInfo& info) const override {
    return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
  }

 private:
  QIcon folder_, file_;
};

// The model does not own its icon provider, so one instance, made at the first dialog, serves them
// all and outlives each.
BuiltInIcons& Icons() {
  static BuiltInIcons icons;
  return icons;
}

}  // namespace

// In "Text files (*.txt *.asc)" the parentheses stand at 11 and 23, so the 11 characters from 12
// on are split at the blank into two patterns. Only the last pair counts, so a name may hold
// parentheses of its own.
QStringList FilterPatterns(const QString& qtFilter) {
  const qsizetype open = qtFilter.lastIndexOf(QLatin1Char('('));
  const qsizetype close = qtFilter.lastIndexOf(QLatin1Char(')'));
  // A missing closing parenthesis gives -1, which is below open and ends here too; such a filter
  // lists every file.
  if (open < 0 || close < open) return {QStringLiteral("*")};
  return qtFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TFileDialog::TFileDialog(QWidget* parent, Mode mode, const QStringList& qtFilters, const QString& folder,
                         const QString& proposedName)
    : QDialog(parent), mode_(mode), filters_(qtFilters) {
  setWindowTitle(mode == Mode::Open ? QStringLiteral("Open") : QStringLiteral("Save As"));
  model_ = new QFileSystemModel(this);
  model_->setIconProvider(&Icons());
  // AllDirs keeps folders in the list whatever the name filters say, so the user can still walk
  // through them. The parent folder is reached by the Up button instead of a ".." entry.
  model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  // Files the filter does not take are left out, not greyed.
  model_->setNameFilterDisables(false);

  lookIn_ = new QLineEdit(this);
  lookIn_->setObjectName(QStringLiteral("LookIn"));
  up_ = new QPushButton(QStringLiteral("Up"), this);
  up_->setObjectName(QStringLiteral("Up"));
  // An auto-default button becomes the default while it has the focus; without this, Enter would
  // no longer belong to the accept button.
  up_->setAutoDefault(false);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("Files"));
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("FileName"));
  types_ = new QComboBox(this);
  types_->setObjectName(QStringLiteral("FileTypes"));
  types_->addItems(filters_);
  auto* ok = new QPushButton(mode == Mode::Open ? QStringLiteral("&Open") : QStringLiteral("&Save"), this);
  ok->setObjectName(QStringLiteral("Accept"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  cancel->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  auto* lookInLabel = new QLabel(QStringLiteral("Look &in:"), this);
  lookInLabel->setBuddy(lookIn_);
  grid->addWidget(lookInLabel, 0, 0);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(lookIn_, 1);
  folderRow->addWidget(up_);
  grid->addLayout(folderRow, 0, 1, 1, 2);
  grid->addWidget(list_, 1, 0, 1, 3);
  auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
  nameLabel->setBuddy(name_);
  grid->addWidget(nameLabel, 2, 0);
  grid->addWidget(name_, 2, 1);
  grid->addWidget(ok, 2, 2);
  auto* typesLabel = new QLabel(QStringLiteral("Files of &type:"), this);
  typesLabel->setBuddy(types_);
  grid->addWidget(typesLabel, 3, 0);
  grid->addWidget(types_, 3, 1);
  grid->addWidget(cancel, 3, 2);
  // Named for a screen reader as their labels name them; the list has no label of its own.
  lookIn_->setAccessibleName(QStringLiteral("Look in"));
  list_->setAccessibleName(QStringLiteral("Files"));
  name_->setAccessibleName(QStringLiteral("File name"));
  types_->setAccessibleName(QStringLiteral("Files of type"));
  resize(520, 360);

  connect(ok, &QPushButton::clicked, this, &TFileDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &TFileDialog::reject);
  connect(up_, &QPushButton::clicked, this, [this] {
    QDir dir(folder_);
    if (dir.cdUp()) SetFolder(dir.absolutePath());
  });
  connect(lookIn_, &QLineEdit::returnPressed, this, [this] {
    // A relative name is taken from the folder shown, a full path as it stands: "sub" typed in
    // /data means /data/sub. Text that names no folder is replaced by the current one.
    const QFileInfo typed(QDir(folder_).absoluteFilePath(lookIn_->text()));
    if (typed.isDir())
      SetFolder(typed.absoluteFilePath());
    else
      lookIn_->setText(QDir::toNativeSeparators(folder_));
  });
  connect(list_, &QListView::activated, this, &TFileDialog::Activated);
  // The selection model comes into being with setModel, so this connection has to follow it.
  // Moving onto a folder leaves the name box alone, which keeps a name already typed.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (index.isValid() && !model_->isDir(index)) name_->setText(model_->fileName(index));
  });
  connect(types_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0 && index < filters_.size()) ApplyFilter(FilterPatterns(filters_.at(index)));
  });

  // The first type was selected by addItems before the connection above existed, so its patterns
  // are applied by hand.
  if (!filters_.isEmpty()) ApplyFilter(FilterPatterns(filters_.first()));
  SetFolder(folder);
  name_->setText(proposedName);
  name_->setFocus();
}

TFileDialog::~TFileDialog() = default;

// The one place that changes folder_, so that the path box, the list's root and the Up button stay
// in step with it. accept resolves typed names against folder_, not against the text in the path
// box.
void TFileDialog::SetFolder(const QString& folder) {
  folder_ = QDir(folder).absolutePath();
  lookIn_->setText(QDir::toNativeSeparators(folder_));
  list_->setRootIndex(model_->setRootPath(folder_));
  up_->setEnabled(!QDir(folder_).isRoot());
}

// A box without filters has index -1, reported as 0.
int TFileDialog::SelectedFilter() const { return std::max(types_->currentIndex(), 0); }

// The patterns follow through the box's change signal. Selecting the type already selected sends
// none, so a pattern typed by the user then stays in force.
void TFileDialog::SelectFilter(int index) { types_->setCurrentIndex(index); }

QString TFileDialog::FileName() const { return name_->text(); }

void TFileDialog::SetFileName(const QString& name) { name_->setText(name); }

void TFileDialog::ApplyFilter(const QStringList& patterns) { model_->setNameFilters(patterns); }

// A file goes through accept like a typed name, so a save dialog asks before replacing it here
// too.
void TFileDialog::Activated(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (model_->isDir(index)) {
    SetFolder(model_->filePath(index));
    return;
  }
  name_->setText(model_->fileName(index));
  accept();
}

// The order of the tests matters: nothing typed does nothing, a folder is entered, wildcards
// filter the list, and only what is left can be a choice. Every early return leaves the dialog
// open with chosen_ untouched.
void TFileDialog::accept() {
  const QString typed = name_->text();
  if (typed.isEmpty()) return;
  const QString path = QDir(folder_).absoluteFilePath(typed);
  if (QFileInfo(path).isDir()) {
    SetFolder(path);
    name_->clear();
    return;
  }
  // Several patterns may be typed with blanks between them: "*.txt *.asc" lists both kinds until
  // another type is chosen.
  if (typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?'))) {
    ApplyFilter(typed.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return;
  }
  // A file that is there is replaced only when the user says so; otherwise the dialog stays.
  if (mode_ == Mode::Save && QFileInfo::exists(path) && !Dialogs().AskYesNo(this, ReplaceQuestion(path))) return;
  // Set before the base class closes the dialog, so the path is there when exec returns.
  chosen_ = path;
  QDialog::accept();
}

}  // namespace veltrana
