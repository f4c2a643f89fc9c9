/*
 * Lets the user look through a bank statement before it is registered, point out the columns of a
 * file whose table is not recognised, and edit the rules that give rows their budget posts. The
 * preview window owns the import data, and its table model reads and writes straight through to
 * it, keeping no rows itself. Changes made in the table come back as counts_changed, from which
 * the window rewrites its summary. Registering and saving rules are done by callbacks given to the
 * windows, whose replies are shown in a message box. The column dialog changes nothing itself; its
 * result is read with choice().
 */
#include "qt/import_windows.h"

#include <QBrush>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/cp1252.h"
#include "core/item_file.h"
#include "qt/qt_platform.h"
#include "qt/text_codec.h"

namespace ui::qt {
namespace {

// How a post shows in the table and its list: its tail, since the row's
// amount already says whether it is money in or out.
QString post_caption(const std::string& post) {
  // The first two characters are the direction, in or ut: "utFamilj Mat" shows as "Familj Mat". A
  // post of two characters or fewer shows as empty.
  return post.size() > 2 ? to_qstring(post.substr(2)) : QString();
}

// Reports through a dialog helper made for this one message, with the calling window as its parent
// so that the box belongs to it.
void tell(QWidget* parent, const std::string& text, bool warning) {
  QtDialogs dialogs;
  dialogs.set_parent(parent);
  dialogs.message_box(text, warning ? MessageStyle::Warning : MessageStyle::Plain, std::nullopt);
}

// The budget post of a row is chosen in a list of its year's posts.
class PostDelegate : public QStyledItemDelegate {
 public:
  // The model is held by reference and must outlive the delegate's use of it.
  explicit PostDelegate(ImportPreviewModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* list = new QComboBox(parent);
    for (const importing::BudgetChoice& choice : model_.preview().choices(static_cast<std::size_t>(index.row()))) {
      // Each entry shows the short caption but carries the whole post as its data, since the
      // direction is needed when the choice is written back.
      list->addItem(post_caption(choice.post), to_qstring(choice.post));
    }
    // The signal comes only when the user picks an entry, not when setEditorData sets the index. A
    // pick is therefore stored and the list closed at once, without a further Enter or click
    // elsewhere.
    connect(list, &QComboBox::activated, this, [this, list] {
      // createEditor is const, while emitting the delegate's signals needs a non-const object.
      auto* self = const_cast<PostDelegate*>(this);
      emit self->commitData(list);
      emit self->closeEditor(list);
    });
    return list;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* list = static_cast<QComboBox*>(editor);
    // Looks for the whole post, not the caption. When the row's post is not among the choices the
    // index becomes -1 and the list starts blank.
    const int at = list->findData(index.data(Qt::EditRole));
    list->setCurrentIndex(at);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* list = static_cast<QComboBox*>(editor);
    // A list left blank writes nothing, so opening and closing the editor keeps the row's post.
    if (list->currentIndex() >= 0) model->setData(index, list->currentData(), Qt::EditRole);
  }

 private:
  ImportPreviewModel& model_;
};

}  // namespace

// --- The preview's model.

ImportPreviewModel::ImportPreviewModel(importing::ImportPreview& preview, char decimal_separator, QObject* parent)
    : QAbstractTableModel(parent), preview_(preview), decimal_separator_(decimal_separator) {}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent is a cell, and cells have no rows beneath them. The same holds
  // for the columns.
  return parent.isValid() ? 0 : static_cast<int>(preview_.rows().size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Roles that need their own answer are handled first; past the DisplayRole check only cell text
// remains. The tick column has no text and falls to the default.
QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::size_t i = static_cast<std::size_t>(index.row());
  const importing::PreviewRow& row = preview_.row(i);
  if (role == Qt::CheckStateRole && index.column() == Tick) return row.ticked ? Qt::Checked : Qt::Unchecked;
  // Rows imported earlier are grey across all columns, matching flags(), which lets them be
  // neither ticked nor edited.
  if (role == Qt::BackgroundRole && row.imported) return QBrush(QColor(224, 224, 224));
  if (role == Qt::TextAlignmentRole && index.column() == Amount) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The editor gets the whole post, while the display text lacks the direction. PostDelegate
  // relies on this to find the entry in its list.
  if (role == Qt::EditRole && index.column() == Post) return to_qstring(row.post);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Date:
      return QString::fromStdString(importing::date_text(row.row.date));
    case Text:
      return to_qstring(row.row.text);
    case Amount:
      return to_qstring(importing::amount_text(row.row.amount, decimal_separator_));
    case Post:
      return row.post.empty() ? QStringLiteral("(ingen post)") : post_caption(row.post);
    case Remark:
      switch (preview_.left_reason(i)) {
        case importing::LeftReason::Imported:
          return QStringLiteral("Importerad tidigare");
        case importing::LeftReason::NoRule:
          return QStringLiteral("Ingen regel: välj post");
        case importing::LeftReason::NotInBudget:
          return QStringLiteral("Regelns post finns inte i årets budget: välj post");
        // These two need no words: the tick column already shows whether the row is included.
        case importing::LeftReason::None:
        case importing::LeftReason::Unticked:
          break;
      }
      return {};
    default:
      return {};
  }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case Tick:
      return QStringLiteral("Med");
    case Date:
      return QStringLiteral("Datum");
    case Text:
      return QStringLiteral("Bankens text");
    case Amount:
      return QStringLiteral("Belopp");
    case Post:
      return QStringLiteral("Budgetpost");
    case Remark:
      return QStringLiteral("Anmärkning");
    default:
      return {};
  }
}

// Every row can be selected, but an imported row gets nothing more. Other rows can be ticked, and
// their post can be edited only if there is something to choose from, so no empty list is opened.
Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const importing::PreviewRow& row = preview_.row(static_cast<std::size_t>(index.row()));
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (row.imported) return flags;
  if (index.column() == Tick) flags |= Qt::ItemIsUserCheckable;
  if (index.column() == Post && !preview_.choices(static_cast<std::size_t>(index.row())).empty()) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

// Takes a tick or a post and passes it to the preview; any other column or role is refused. Both
// paths signal the changed cells first and then the counts, which makes the window rewrite its
// summary and button.
bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const std::size_t i = static_cast<std::size_t>(index.row());
  if (index.column() == Tick && role == Qt::CheckStateRole) {
    preview_.set_ticked(i, value.value<Qt::CheckState>() == Qt::Checked);
    // The whole row is signalled, since the remark depends on the tick as well.
    emit dataChanged(this->index(index.row(), Tick), this->index(index.row(), Remark));
    emit counts_changed();
    return true;
  }
  if (index.column() == Post && role == Qt::EditRole) {
    const auto post = from_qstring(value.toString());
    // Fails when the text cannot be converted or the preview refuses the rule. Nothing is
    // signalled then, and the views keep what they show.
    if (!post || preview_.choose_post(i, *post) == importing::RuleChange::Refused) return false;
    // The rule may give other rows their post too.
    emit dataChanged(this->index(0, Post), this->index(rowCount() - 1, Remark));
    emit counts_changed();
    return true;
  }
  return false;
}

// For changes made to the preview without setData, such as a registration. The reset makes the
// table read everything again, and it drops the view's selection and current cell.
void ImportPreviewModel::refresh() {
  beginResetModel();
  endResetModel();
  emit counts_changed();
}

// --- The preview's window.

ImportPreviewWindow::ImportPreviewWindow(std::unique_ptr<importing::ImportPreview> preview, const QString& file_name,
                                         char decimal_separator,
                                         std::function<RegistrationReply(importing::ImportPreview&)> register_rows,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), preview_(std::move(preview)), register_rows_(std::move(register_rows)) {
  setObjectName(QStringLiteral("ImportPreviewWindow"));
  setWindowTitle(QStringLiteral("Importera kontoutdrag: ") + file_name);
  // Uses the member, since the parameter was emptied when the pointer was moved. The preview must
  // not be null: it is dereferenced here and at every later update.
  model_ = new ImportPreviewModel(*preview_, decimal_separator, this);

  heading_ = new QLabel(this);
  heading_->setWordWrap(true);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("ImportRows"));
  // The date tells the rows apart; numbering them would only cost the first
  // show. Hidden and of fixed height before the model comes, or setting the
  // model measures the numbers of the first and last hundred rows.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height follows the font, with six pixels to spare: a font 16 pixels high gives rows of
  // 22.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setModel(model_);
  // Only the post column gets the list; the others keep the table's ordinary delegate.
  table_->setItemDelegateForColumn(ImportPreviewModel::Post, new PostDelegate(*model_, table_));
  // A single click on an unselected row only selects it; the post list needs a double click, a
  // click on the selected cell or the edit key.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Fixed widths: sizing the columns to their contents would read every row.
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  const int widths[] = {40, 90, 260, 100, 200, 260};
  // The loop runs to ColumnCount, so a new column needs a width in the list above, at its own
  // place in the order.
  for (int c = 0; c < ImportPreviewModel::ColumnCount; ++c) header->resizeSection(c, widths[c]);
  // The last column takes the room left over, so its width above is only a starting value.
  header->setStretchLastSection(true);

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("ImportSummary"));
  register_button_ = new QPushButton(QStringLiteral("&Registrera"), this);
  register_button_->setObjectName(QStringLiteral("Registrera"));
  auto* close = new QPushButton(QStringLiteral("&Stäng"), this);
  connect(register_button_, &QPushButton::clicked, this, [this] { register_clicked(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Ticks, chosen posts and refresh() all arrive here, so none of them has to call update_summary
  // itself.
  connect(model_, &ImportPreviewModel::counts_changed, this, [this] { update_summary(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(register_button_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(1000, 560);
  // No signal has been sent yet, so the first texts and the button's state are set directly.
  update_summary();
}

ImportPreviewWindow::~ImportPreviewWindow() = default;

QString ImportPreviewWindow::summary() const { return summary_->text(); }

// Recounts from the preview each time instead of keeping totals, so the labels cannot drift from
// the rows. It is called after every change and reads all rows once.
void ImportPreviewWindow::update_summary() {
  std::size_t imported = 0;
  // A bool adds as 0 or 1, which makes the sum the number of rows imported earlier.
  for (const importing::PreviewRow& row : preview_->rows()) imported += row.imported;
  heading_->setText(QStringLiteral("Kontoutdrag från %1: %2 rader, varav %3 importerade tidigare. Dubbelklicka i "
                                   "kolumnen Budgetpost för att välja en annan post; valet blir regel för radens "
                                   "text.")
                        .arg(to_qstring(importing::bank_name(preview_->bank())))
                        .arg(preview_->rows().size())
                        .arg(imported));
  // One row has its own wording: 1 gives "1 rad registreras.", while 0 and 2 use "rader". At 0 the
  // button is disabled as well.
  const std::size_t count = preview_->registering_count();
  summary_->setText(count == 1 ? QStringLiteral("1 rad registreras.")
                               : QStringLiteral("%1 rader registreras.").arg(count));
  register_button_->setEnabled(count > 0);
}

void ImportPreviewWindow::register_clicked() {
  const RegistrationReply reply = register_rows_(*preview_);
  // The callback may have changed the preview, so table, summary and button are brought up to date
  // before the reply is shown. This is done for a warning too.
  model_->refresh();
  tell(this, reply.message, reply.warning);
}

// --- The choice of columns.

ColumnChoiceDialog::ColumnChoiceDialog(const importing::Grid& grid, const importing::ColumnChoice& guess,
                                       QWidget* parent)
    : QDialog(parent), header_row_(guess.header_row) {
  setObjectName(QStringLiteral("ColumnChoiceDialog"));
  setWindowTitle(QStringLiteral("Välj kolumner"));
  auto* intro = new QLabel(QStringLiteral("Programmet känner inte igen tabellen i filen. Välj vilka kolumner som "
                                          "håller datum, text och belopp. Valet sparas och används för filer med "
                                          "samma rubrikrad."),
                           this);
  intro->setWordWrap(true);

  // Without a header row the sample starts at the top of the file.
  const std::size_t first = header_row_ ? *header_row_ : 0;
  std::size_t width = 0;
  // Measures the widest of at most nine rows, the header and the eight shown below it: with the
  // header at index 3, rows 3 to 11. Rows further down do not add columns.
  for (std::size_t r = first; r < grid.rows.size() && r < first + 9; ++r) {
    width = std::max(width, grid.rows[r].cells.size());
  }
  auto* sample = new QTableWidget(this);
  sample->setObjectName(QStringLiteral("ColumnSample"));
  sample->setColumnCount(static_cast<int>(width));
  sample->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList names;
  for (std::size_t c = 0; c < width; ++c) {
    QString name = QStringLiteral("Kolumn %1").arg(c + 1);
    // The header may be shorter than the widest row, so its length is checked for each column. A
    // header index past the end of the grid leaves the width at 0, and this loop never indexes it.
    // A header text "Datum" in the first column gives "Kolumn 1: Datum"; an empty one leaves the
    // number alone.
    if (header_row_ && c < grid.rows[*header_row_].cells.size() && !grid.rows[*header_row_].cells[c].text.empty()) {
      name += QStringLiteral(": ") + to_qstring(grid.rows[*header_row_].cells[c].text);
    }
    names << name;
  }
  sample->setHorizontalHeaderLabels(names);
  int shown = 0;
  // The header is already in the column labels, so the sample begins on the row after it and ends
  // after eight rows or at the end of the grid.
  for (std::size_t r = header_row_ ? first + 1 : first; r < grid.rows.size() && shown < 8; ++r, ++shown) {
    sample->insertRow(shown);
    const auto& cells = grid.rows[r].cells;
    // A row shorter than the table leaves its last cells without items, which show as blank.
    for (std::size_t c = 0; c < cells.size() && c < width; ++c) {
      sample->setItem(shown, static_cast<int>(c), new QTableWidgetItem(to_qstring(cells[c].text)));
    }
  }

  // The three lists offer the same names in column order, so a list's index is the column's index
  // in the grid.
  auto column_list = [&](std::size_t chosen, const QString& name) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(names);
    // A guess outside the sampled columns falls back to the first one.
    list->setCurrentIndex(chosen < width ? static_cast<int>(chosen) : 0);
    return list;
  };
  date_ = column_list(guess.date_column, QStringLiteral("DateColumn"));
  text_ = column_list(guess.text_column, QStringLiteral("TextColumn"));
  amount_ = column_list(guess.amount_column, QStringLiteral("AmountColumn"));
  mark_ = new QComboBox(this);
  mark_->addItem(QStringLiteral("Komma (1 234,50)"), static_cast<int>(importing::DecimalMark::Comma));
  mark_->addItem(QStringLiteral("Punkt (1234.50)"), static_cast<int>(importing::DecimalMark::Point));
  mark_->addItem(QStringLiteral("Okänt: läs av beloppen"), static_cast<int>(importing::DecimalMark::Either));
  // The mark is stored as an int in each entry, so it is looked up as an int here and cast back in
  // choice().
  mark_->setCurrentIndex(mark_->findData(static_cast<int>(guess.mark)));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Datum:"), date_);
  form->addRow(QStringLiteral("&Text:"), text_);
  form->addRow(QStringLiteral("&Belopp:"), amount_);
  form->addRow(QStringLiteral("Decimal&tecken:"), mark_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&Läs in"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(sample, 1);
  layout->addLayout(form);
  layout->addWidget(buttons);
  resize(720, 420);
}

importing::ColumnChoice ColumnChoiceDialog::choice() const {
  importing::ColumnChoice choice;
  choice.header_row = header_row_;
  // With no columns in the sample the lists are empty and their index is -1. It is raised to 0,
  // since the cast to an unsigned type would otherwise give a huge column number.
  choice.date_column = static_cast<std::size_t>(std::max(0, date_->currentIndex()));
  choice.text_column = static_cast<std::size_t>(std::max(0, text_->currentIndex()));
  choice.amount_column = static_cast<std::size_t>(std::max(0, amount_->currentIndex()));
  choice.mark = static_cast<importing::DecimalMark>(mark_->currentData().toInt());
  return choice;
}

// --- The rules.

ImportRulesWindow::ImportRulesWindow(std::vector<importing::Rule> rules,
                                     std::function<std::optional<std::string>(const std::vector<importing::Rule>&)> save,
                                     QWidget* parent)
    : QDialog(parent), save_(std::move(save)) {
  setObjectName(QStringLiteral("ImportRulesWindow"));
  setWindowTitle(QStringLiteral("Regler för import"));
  auto* intro = new QLabel(QStringLiteral("En bankrad vars text innehåller texten till vänster (stora och små "
                                          "bokstäver lika) går till budgetposten till höger; av flera passande "
                                          "gäller den längsta texten. Posten skrivs med in eller ut först, till "
                                          "exempel utFamilj Mat."),
                           this);
  intro->setWordWrap(true);
  // The table is the working copy: rules are put in as text and read back from the cells when
  // saving, so edits and removals do not reach the caller before that.
  table_ = new QTableWidget(static_cast<int>(rules.size()), 2, this);
  table_->setObjectName(QStringLiteral("ImportRules"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Text som söks"), QStringLiteral("Budgetpost")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->resizeSection(0, 280);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (std::size_t r = 0; r < rules.size(); ++r) {
    table_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(to_qstring(rules[r].pattern)));
    table_->setItem(static_cast<int>(r), 1, new QTableWidgetItem(to_qstring(rules[r].post)));
  }

  auto* remove = new QPushButton(QStringLiteral("&Ta bort regel"), this);
  auto* save_button = new QPushButton(QStringLiteral("&Spara"), this);
  save_button->setObjectName(QStringLiteral("SaveRules"));
  auto* close = new QPushButton(QStringLiteral("S&täng"), this);
  connect(remove, &QPushButton::clicked, this, [this] {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) table_->removeRow(it->row());
    // Without a fully selected row, the row of the current cell is removed instead. With neither,
    // the button does nothing.
    if (rows.isEmpty() && table_->currentRow() >= 0) table_->removeRow(table_->currentRow());
  });
  connect(save_button, &QPushButton::clicked, this, [this] { save_clicked(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(remove);
  buttons->addStretch(1);
  buttons->addWidget(save_button);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(640, 460);
}

// Reads the table back into rules, in the order shown. It stops at the first fault, puts the
// reason in `why` and returns nothing, so a caller never gets a partial list. On success `why` is
// left untouched.
std::optional<std::vector<importing::Rule>> ImportRulesWindow::rules_shown(std::string& why) const {
  std::vector<importing::Rule> rules;
  for (int r = 0; r < table_->rowCount(); ++r) {
    // A cell may have no item at all; it then counts as empty. Spaces around the text are dropped
    // before it is checked or saved.
    auto cell = [&](int c) { return table_->item(r, c) ? table_->item(r, c)->text().trimmed() : QString(); };
    const auto pattern = from_qstring(cell(0));
    const auto post = from_qstring(cell(1));
    // Counted from 1 in messages, as the user counts the rows.
    const std::string line = std::to_string(r + 1);
    if (!pattern || !post) {
      why = core::w1252("Regel ") + line + core::w1252(" har tecken som filen inte kan spara.");
      return std::nullopt;
    }
    // Tested on the trimmed text, so a pattern of spaces alone is refused as well.
    if (pattern->empty()) {
      why = core::w1252("Regel ") + line + core::w1252(" har ingen text att söka efter.");
      return std::nullopt;
    }
    // The post must pass its own check, and both texts must be storable as items in the file. One
    // message covers the three cases.
    if (!importing::valid_post(*post) || core::item_fault(*pattern) || core::item_fault(*post)) {
      why = core::w1252("Regel ") + line +
            core::w1252(": budgetposten ska börja med in eller ut följt av posten, till exempel utFamilj Mat, och "
                        "texterna får inte innehålla citattecken.");
      return std::nullopt;
    }
    rules.push_back({*pattern, *post});
  }
  // Comes after the rows, so a faulty row is reported before an excess of them. Exactly max_rules
  // is still accepted.
  if (rules.size() > importing::max_rules) {
    why = core::w1252("Filen kronregler rymmer högst ") + std::to_string(importing::max_rules) + " regler.";
    return std::nullopt;
  }
  return rules;
}

// Saves all the rules or none: a fault in one row stops before the callback is reached. The window
// stays open in every outcome, so the user can correct the table or go on editing.
void ImportRulesWindow::save_clicked() {
  std::string why;
  const auto rules = rules_shown(why);
  if (!rules) {
    tell(this, why + core::w1252(" Ingenting har sparats."), true);
    return;
  }
  // The callback returns a text when saving failed and nothing when it succeeded.
  if (const auto error = save_(*rules)) {
    tell(this, *error, true);
    return;
  }
  tell(this, core::w1252("Reglerna har sparats i kronregler."), false);
}

}  // namespace ui::qt
