/*
 * Collects a budget post, a date and an amount into a CashPostEntry. The combo box repeats the
 * order of posts_, and chosen() turns its current row back into an element; the preview, entry()
 * and the check all go through that lookup and handle the case of no post. A change in any field
 * runs show_preview, which builds the whole line anew.
 */
#include "qt/cash_post_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include "qt/form_dialog.h"
#include "qt/text_codec.h"
#include "ui/form_amount.h"

namespace ui::qt {
namespace {

QDate qdate(const FormDate& date) { return QDate(date.year, date.month, date.day); }

}  // namespace

// The parameter is moved into posts_, so the body must read the member and not the parameter.
CashPostForm::CashPostForm(std::vector<PostChoice> posts, int selected, const FormDate& today,
                           char decimal_separator, QWidget* parent)
    : QDialog(parent), posts_(std::move(posts)), decimal_separator_(decimal_separator) {
  setWindowTitle(QStringLiteral("Registrera kassapost"));
  setAccessibleName(windowTitle());

  post_ = new QComboBox;
  for (const PostChoice& post : posts_) post_->addItem(to_qstring(post.line));
  // A selected of -1 leaves no post chosen, even though adding the first item made row 0 current.
  post_->setCurrentIndex(selected);

  date_ = new QDateEdit;
  // Swedish, whatever the system's settings: the field's order, the
  // calendar's month names and its weeks from Monday.
  date_->setLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date_->setCalendarPopup(true);
  date_->setDate(qdate(today));

  amount_ = new QLineEdit;
  amount_->setValidator(new StorableTextValidator(amount_));
  amount_->setPlaceholderText(QStringLiteral("till exempel 1 250,50"));
  amount_->setMinimumWidth(260);

  budgeted_ = new QLabel;
  budgeted_->setTextFormat(Qt::PlainText);
  budgeted_->setAccessibleName(QStringLiteral("Budgeterat"));

  auto* fields = new QFormLayout;
  add_row(fields, QStringLiteral("&Budgetpost"), post_);
  fields->addRow(QString(), budgeted_);
  add_row(fields, QStringLiteral("&Datum"), date_);
  add_row(fields, QStringLiteral("&Summa"), amount_);

  preview_ = lay_out_form(*this, fields);

  connect(post_, &QComboBox::currentIndexChanged, this, &CashPostForm::show_preview);
  connect(date_, &QDateEdit::dateChanged, this, &CashPostForm::show_preview);
  connect(amount_, &QLineEdit::textChanged, this, &CashPostForm::show_preview);
  // The signals connected above report later changes only, so the opening state is drawn here.
  show_preview();
  amount_->setFocus();
}

// Gives null when the combo box is empty or has nothing chosen, where its row is -1. Otherwise the
// pointer leads into posts_, so it must not outlive the form or a change to that vector.
const PostChoice* CashPostForm::chosen() const {
  const int row = post_->currentIndex();
  if (row < 0 || static_cast<std::size_t>(row) >= posts_.size()) return nullptr;
  return &posts_[static_cast<std::size_t>(row)];
}

// With no post chosen, entry.post stays as CashPostEntry starts it. An amount that cannot be
// converted becomes an empty text.
CashPostEntry CashPostForm::entry() const {
  CashPostEntry entry;
  if (const PostChoice* post = chosen()) entry.post = post->post;
  const QDate date = date_->date();
  entry.date = {date.year(), date.month(), date.day()};
  entry.amount = from_qstring(amount_->text()).value_or(std::string());
  return entry;
}

QString CashPostForm::preview() const { return preview_->text(); }

void CashPostForm::show_preview() {
  const PostChoice* post = chosen();
  budgeted_->setText(post ? QStringLiteral("Budgeterat: ") + to_qstring(post->amount) : QString());
  if (!post) {
    preview_->clear();
    return;
  }
  // The local variable hides the method of the same name, so the call needs this->.
  const CashPostEntry entry = this->entry();
  const std::string description = registered_description(post->description, form_date_text(entry.date));
  const std::optional<FormAmount> amount = read_form_amount(entry.amount, decimal_separator_);
  // A readable amount is shown in its stored form; one that cannot be read, such as a half-typed
  // one, is shown as typed.
  preview_->setText(QStringLiteral("Sparas som: ") + to_qstring(description) + QStringLiteral("  ") +
                    to_qstring(amount ? amount->stored : entry.amount));
}

// No chosen post is passed on as an empty description, so the check runs in that case too and no
// null pointer is followed.
void CashPostForm::accept() {
  const PostChoice* post = chosen();
  finish_accept(*this, cash_entry_problem(post ? post->description : std::string(), entry(), decimal_separator_),
                amount_, date_);
}

}  // namespace ui::qt
