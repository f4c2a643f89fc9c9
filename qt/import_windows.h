#pragma once
// The import's windows, each a window of its own beside the main window: the
// preview of a statement's rows before they are registered, the choice of
// columns for a table of unknown layout, and the list of the import's rules.
// They show and edit the import's plain models; reading and saving the files
// is for app/, through the functions they are given.

#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/preview.h"
#include "import/rules.h"
#include "import/statement.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace ui::qt {

// The preview's rows as a table: tick, date, the bank's text, amount, budget
// post, remark. The post is chosen in a list of the row's year's posts.
class ImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Tick, Date, Text, Amount, Post, Remark, ColumnCount };

  ImportPreviewModel(importing::ImportPreview& preview, char decimal_separator, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Tick: a Qt::CheckState. Post: the post as a rule holds it (EditRole).
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  importing::ImportPreview& preview() const { return preview_; }
  // The rows changed as a whole (after a registration).
  void refresh();

 signals:
  void counts_changed();

 private:
  importing::ImportPreview& preview_;
  char decimal_separator_;
};

// What the registration said, for the preview's message.
struct RegistrationReply {
  bool warning = false;
  std::string message;  // Windows-1252
};

class ImportPreviewWindow : public QWidget {
  Q_OBJECT
 public:
  // `register_rows` registers the preview's ticked rows and says how it went.
  ImportPreviewWindow(std::unique_ptr<importing::ImportPreview> preview, const QString& file_name,
                      char decimal_separator,
                      std::function<RegistrationReply(importing::ImportPreview&)> register_rows,
                      QWidget* parent = nullptr);
  ~ImportPreviewWindow() override;

  ImportPreviewModel& model() const { return *model_; }
  QTableView& table() const { return *table_; }
  QPushButton& register_button() const { return *register_button_; }
  // "N rader registreras." under the table.
  QString summary() const;

 private:
  void update_summary();
  void register_clicked();

  std::unique_ptr<importing::ImportPreview> preview_;
  ImportPreviewModel* model_ = nullptr;
  QLabel* heading_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* register_button_ = nullptr;
  std::function<RegistrationReply(importing::ImportPreview&)> register_rows_;
};

// For a table whose layout the program does not know: which columns hold the
// date, the text and the amount, shown over the table's first rows.
class ColumnChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  ColumnChoiceDialog(const importing::Grid& grid, const importing::ColumnChoice& guess, QWidget* parent = nullptr);
  importing::ColumnChoice choice() const;

 private:
  std::optional<std::size_t> header_row_;
  QComboBox* date_ = nullptr;
  QComboBox* text_ = nullptr;
  QComboBox* amount_ = nullptr;
  QComboBox* mark_ = nullptr;
};

// The rules, one a line: the text looked for and the budget post it gives.
// Lines can be changed and taken away; "Spara" hands the whole list to
// `save`, which gives the Swedish reason when it could not be saved.
class ImportRulesWindow : public QDialog {
  Q_OBJECT
 public:
  ImportRulesWindow(std::vector<importing::Rule> rules,
                    std::function<std::optional<std::string>(const std::vector<importing::Rule>&)> save,
                    QWidget* parent = nullptr);
  QTableWidget& table() const { return *table_; }
  // The rules as the table holds them now, or the Swedish reason they are no rules.
  std::optional<std::vector<importing::Rule>> rules_shown(std::string& why) const;
  void save_clicked();

 private:
  QTableWidget* table_ = nullptr;
  std::function<std::optional<std::string>(const std::vector<importing::Rule>&)> save_;
};

}  // namespace ui::qt
