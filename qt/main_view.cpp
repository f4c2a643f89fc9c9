#include "qt/main_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <limits>

#include "core/cp1252.h"
#include "qt/accessibility.h"
#include "qt/text_codec.h"
#include "qt/view_widgets.h"
#include "qt/window_icon.h"

// The pictures live in this library; a static library must register them.
static void register_pictures() { Q_INIT_RESOURCE(resources); }

namespace ui::qt {

QRect pixels(const FormRow& row) {
  const PixelRect r = pixel_rect(row.place);
  return QRect(r.x, r.y, r.width, r.height);
}

QColor qcolor(Colour colour) { return QColor(colour.r, colour.g, colour.b); }

MainView::MainView(MainWindow& form, QWidget* parent) : QWidget(parent), form_(form) {
  register_pictures();
  setWindowTitle(QString::fromUtf8(window_title));
  setWindowIcon(window_icon());
  QPalette window_palette = palette();
  window_palette.setColor(QPalette::Window, qcolor(grey));
  setPalette(window_palette);
  setAutoFillBackground(true);
  // The fixed layout was drawn for a narrow sans serif; the layout font is
  // one whose captions fit their boxes whole.
  setFont(layout_font(font()));
  resize(client_width, client_height);

  for (Control* control : form_.controls()) {
    if (auto* label = dynamic_cast<Label*>(control)) {
      build_label(*label);
    } else if (auto* list = dynamic_cast<ListBox*>(control)) {
      build_list(*list);
    } else if (auto* bar = dynamic_cast<ScrollBar*>(control)) {
      build_scroll_bar(*bar);
    } else if (auto* box = dynamic_cast<TextBox*>(control)) {
      build_text_box(*box);
    } else if (auto* check = dynamic_cast<CheckBox*>(control)) {
      build_check_box(*check);
    } else if (auto* button = dynamic_cast<Button*>(control)) {
      build_button(*button);
    } else {
      build_picture(*control);
    }
  }
  set_tab_order();
  label_for_screen_readers([this](const std::string& name) { return widget(name); });
  new FocusMark(this);
}

MainView::~MainView() {
  // The form may outlive its view: leave no observer pointing at a widget.
  for (Control* control : form_.controls()) control->set_observer(nullptr);
}

QWidget* MainView::widget(const std::string& name) const {
  const auto found = widgets_.find(name);
  return found == widgets_.end() ? nullptr : found->second;
}

// Called first on a new widget: a child shown before it has a size is
// sized to its hint, which for a wrapping label lays its text out.
void MainView::place(Control& control, QWidget* widget) {
  widget->setObjectName(QString::fromStdString(control.name()));
  // The form's constructor saw to it that every control has its row.
  widget->setGeometry(pixels(*find_form_row(control.name())));
  widget->setVisible(control.visible());
  widgets_[control.name()] = widget;
}

void MainView::build_label(Label& label) {
  auto* widget = new QLabel(this);
  place(label, widget);
  widget->setWordWrap(true);
  const LabelLook look = label.look();
  const bool field = look == LabelLook::Field || look == LabelLook::FieldLeft ||
                     look == LabelLook::FieldDefaultText;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (look == LabelLook::CaptionCentred || look == LabelLook::Field ||
      look == LabelLook::FieldDefaultText) {
    horizontal = Qt::AlignHCenter;
  }
  widget->setAlignment(horizontal | Qt::AlignTop);
  if (field) {
    widget->setFrameStyle(QFrame::Box | QFrame::Plain);
    widget->setLineWidth(1);
  }
  // A plain caption has no background of its own; the others paint theirs.
  widget->setAutoFillBackground(look != LabelLook::PlainCaption);
  const bool black_text = look == LabelLook::Field || look == LabelLook::FieldLeft;

  auto sync = [widget, &label, black_text] {
    // Cut as a list line is: a wrapped label lays out all of its text.
    widget->setText(to_qstring(core::shortened(label.caption(), list_line_shown)));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, qcolor(label.background()));
    if (black_text) palette.setColor(QPalette::WindowText, qcolor(black));
    // Most captions keep the window's own colours; setting an equal palette
    // still costs a propagation and a repaint per label.
    if (palette != widget->palette()) widget->setPalette(palette);
    widget->setVisible(label.visible());
  };
  // Captions are shown as plain text, never as markup.
  widget->setTextFormat(Qt::PlainText);
  sync();
  label.set_observer(sync);
}

namespace {

// The selected line goes both ways between a list and its widget: the user's
// choice into the model, a handler's clearing or choice onto the screen.
// Only a selected line counts, not the one that merely holds the focus frame.
void show_selection(QListWidget* widget, const ListBox& list) {
  const QSignalBlocker blocker(widget);
  const QList<QListWidgetItem*> chosen = widget->selectedItems();
  const int shown = chosen.isEmpty() ? -1 : widget->row(chosen.first());
  if (shown == list.selected()) return;
  if (list.selected() < 0) {
    widget->clearSelection();
  } else {
    widget->setCurrentRow(list.selected());
  }
}

void mirror_selection(QListWidget* widget, ListBox& list) {
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(widget, &QListWidget::itemSelectionChanged, widget, [widget, &list] {
    const QList<QListWidgetItem*> chosen = widget->selectedItems();
    list.select(chosen.isEmpty() ? -1 : widget->row(chosen.first()));
  });
  // The click comes after the selection it made, so its handler reads it.
  QObject::connect(widget, &QListWidget::itemClicked, widget, [&list] { list.click(); });
}

}  // namespace

void MainView::build_list(ListBox& list) {
  auto* widget = new QListWidget(this);
  place(list, widget);
  widget->setFocusPolicy(Qt::StrongFocus);
  auto sync = [widget, &list] {
    const auto& lines = list.lines();
    if (static_cast<std::size_t>(widget->count()) > lines.size()) widget->clear();
    for (auto i = static_cast<std::size_t>(widget->count()); i < lines.size(); ++i) {
      // The widget measures every line it holds: a line of megabytes (from a
      // damaged file) would freeze it for seconds. The model keeps it whole.
      widget->addItem(to_qstring(core::shortened(lines[i], list_line_shown)));
    }
    show_selection(widget, list);
    widget->setVisible(list.visible());
  };
  sync();
  list.set_observer(sync);
  mirror_selection(widget, list);
}

void MainView::build_scroll_bar(ScrollBar& bar) {
  auto* widget = new ScrollBarWidget(this);
  place(bar, widget);
  widget->setFocusPolicy(Qt::StrongFocus);
  // No change while the thumb is dragged; one when it is let go.
  widget->setTracking(false);
  widget->setSingleStep(1);
  widget->setPageStep(1);
  auto sync = [widget, &bar] {
    const QSignalBlocker blocker(widget);
    // Qt wants Min <= Max; a Max below Min is shown as a reversed bar.
    widget->setInvertedAppearance(bar.max() < bar.min());
    widget->setRange(std::min(bar.min(), bar.max()), std::max(bar.min(), bar.max()));
    widget->setValue(bar.value());
    widget->setVisible(bar.visible());
  };
  sync();
  bar.set_observer(sync);
  connect(widget, &QScrollBar::valueChanged, this, [&bar, widget](int value) {
    if (!bar.set_value(value)) {
      const QSignalBlocker blocker(widget);
      widget->setValue(bar.value());
    }
  });
}

void MainView::build_text_box(TextBox& box) {
  auto* widget = new QLineEdit(this);
  place(box, widget);
  widget->setValidator(new StorableTextValidator(widget));
  widget->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
  auto sync = [widget, &box] {
    const QSignalBlocker blocker(widget);
    const QString text = to_qstring(box.text());
    if (widget->text() != text) widget->setText(text);
    widget->setVisible(box.visible());
  };
  sync();
  box.set_observer(sync);
  // Every change of the shown text, typed or set from outside (assistive
  // technology sets it directly), except the view's own updates, which come
  // with signals blocked: what the box shows is what the handlers read.
  connect(widget, &QLineEdit::textChanged, this, [&box, widget](const QString& text) {
    if (auto stored = from_qstring(text)) {
      box.set_text(*stored);
    } else {
      const QSignalBlocker blocker(widget);
      widget->setText(to_qstring(box.text()));
    }
  });
}

void MainView::build_check_box(CheckBox& box) {
  auto* widget = new QCheckBox(to_qstring(box.caption()), this);
  place(box, widget);
  auto sync = [widget, &box] {
    const QSignalBlocker blocker(widget);
    widget->setChecked(box.value() == 1);
    widget->setVisible(box.visible());
  };
  sync();
  box.set_observer(sync);
  connect(widget, &QCheckBox::toggled, this, [&box](bool checked) { box.set_value(checked ? 1 : 0); });
}

void MainView::build_button(Button& button) {
  auto* widget = new ButtonWidget(to_qstring(button.caption()), this);
  place(button, widget);
  auto sync = [widget, &button] { widget->setVisible(button.visible()); };
  button.set_observer(sync);
  connect(widget, &QPushButton::clicked, this, [&button] { button.click(); });
}

void MainView::build_picture(Control& picture) {
  auto* widget = new QLabel(this);
  place(picture, widget);
  widget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  widget->setLineWidth(1);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget->setFocusPolicy(Qt::TabFocus);
  // The box shows only the logo's top-left corner, kept as raw pixels of the
  // box's size: decoding the whole 640 x 442 picture took longer than
  // building the rest of the window.
  widget->setPixmap(
      QPixmap::fromImage(raw_rgba_picture(QStringLiteral(":/kronvakt/logo-corner.rgba"), widget->size())));
}

void MainView::set_tab_order() {
  const std::vector<const FormRow*> order = tab_order();
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    setTabOrder(widget(order[i]->name), widget(order[i + 1]->name));
  }
}

void MainView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!focused_once_) {
    focused_once_ = true;
    // The first stop of the tab order.
    if (QWidget* start = widget(tab_order().front()->name)) start->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace ui::qt
