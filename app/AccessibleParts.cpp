// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/AccessibleParts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <algorithm>

#include "app/MainWindowPicture.h"
#include "app/PictureDescription.h"
#include "controls/SliderScale.h"
#include "windows/CoefficientSlider.h"

namespace veltrana {

namespace {

// The mark NameValueLabel leaves on a label.
constexpr char kValueLabel[] = "veltranaValueLabel";

// A label read by its name, its text being its value: the text can be read whole or by offsets,
// but not edited; a selection made with the mouse is not reported.
class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Plain();
    return QAccessibleWidget::text(t);
  }

  QString text(int startOffset, int endOffset) const override {
    const QString all = Plain();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Plain().size()); }
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return QString();
  }

 private:
  QString Plain() const {
    const auto* label = static_cast<const QLabel*>(widget());
    QString text = label->textFormat() == Qt::PlainText ? label->text()
                                                        : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    // The status line spaces its parts with no-break spaces; a reader says them as spaces.
    return text.replace(QChar::Nbsp, QLatin1Char(' '));
  }
};

// A combo box named for what it chooses, its choice being its value. Its children are those Qt
// gives a combo box: the list of choices, then the line edit of an editable one.
class NamedComboAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    // Without a name of its own it is read by its choice, as Qt reads it.
    if (t == QAccessible::Value || (t == QAccessible::Name && Combo()->accessibleName().isEmpty()))
      return Combo()->currentText();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return Combo()->isEditable() && Combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && childCount() == 2) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (childCount() == 2 && child->object() == Combo()->lineEdit()) return 1;
    return -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& actionName) override {
    if (actionName == showMenuAction() || actionName == pressAction())
      Combo()->showPopup();
    else
      QAccessibleWidget::doAction(actionName);
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// The picture, an image described by what it shows.
class PictureAccessible : public QAccessibleWidget {
 public:
  explicit PictureAccessible(TDiagramImage* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) {
      const auto* picture = static_cast<TDiagramImage*>(widget());
      return picture->Description.isEmpty() ? DescribePicture(picture->Drawing) : picture->Description;
    }
    return QAccessibleWidget::text(t);
  }
};

// A coefficient's slider reads as the number it stands for, between its row's ends, not as its
// position; setting a value moves it to the position nearest to that number.
class CoefficientSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit CoefficientSliderAccessible(TCoefficientSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Slider()->ReadingText();
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return static_cast<double>(Slider()->Reading()); }
  void setCurrentValue(const QVariant& value) override {
    Slider()->setValue(SliderPosition(Slider()->Ends(), value.toFloat()));
  }
  QVariant maximumValue() const override { return static_cast<double>(Slider()->Ends().High); }
  QVariant minimumValue() const override { return static_cast<double>(Slider()->Ends().Low); }
  QVariant minimumStepSize() const override {
    const SliderEnds ends = Slider()->Ends();
    return (static_cast<double>(ends.High) - ends.Low) / kSliderSteps;
  }

 private:
  TCoefficientSlider* Slider() const { return static_cast<TCoefficientSlider*>(widget()); }
};

QAccessibleInterface* Describe(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (auto* picture = qobject_cast<TDiagramImage*>(object)) return new PictureAccessible(picture);
  if (auto* slider = qobject_cast<TCoefficientSlider*>(object)) return new CoefficientSliderAccessible(slider);
  if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kValueLabel).toBool())
    return new ValueLabelAccessible(label);
  if (auto* combo = qobject_cast<QComboBox*>(object)) return new NamedComboAccessible(combo);
  return nullptr;
}

}  // namespace

void InstallAccessibleParts() {
  static const bool installed = (QAccessible::installFactory(Describe), true);
  (void)installed;
}

void NameValueLabel(QLabel* label, const char* name) {
  label->setProperty(kValueLabel, true);
  // A reader already connected may have asked for the label before it was marked: the plain
  // description it was given then makes way for the new one.
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(label);
  if (described && !dynamic_cast<ValueLabelAccessible*>(described))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
  label->setAccessibleName(QString::fromLatin1(name));
}

}  // namespace veltrana
