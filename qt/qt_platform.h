#pragma once
// The real surroundings of the form: Qt dialogs, the system clock and number
// format, and ending the program.

#include <QPointer>
#include <QWidget>

#include "ui/platform.h"

namespace ui::qt {

class QtDialogs : public Dialogs {
 public:
  void set_parent(QWidget* parent) { parent_ = parent; }
  void message_box(const std::string& text, MessageStyle style,
                   const std::optional<std::string>& title) override;
  std::string input_box(const std::string& prompt, const std::string& title,
                        const std::string& default_text) override;
  std::optional<std::string> input_box_or_cancel(const std::string& prompt, const std::string& title,
                                                 const std::string& default_text) override;
  bool yes_no_box(const std::string& text, const std::optional<std::string>& title) override;

 private:
  QPointer<QWidget> parent_;
};

// The text as a message box shows it: every file path in it (from a word that
// begins with / or ~/ to the last word of the run that holds a /, and on over
// following words while the longer path exists) is kept on one line, its
// blanks made no-break spaces and its slashes joined to what follows.
QString unbroken_paths(const QString& text);

class SystemClock : public Clock {
 public:
  std::string today() const override;
};

class QtProgram : public Program {
 public:
  void set_window(QWidget* window) { window_ = window; }
  void end() override;

 private:
  QPointer<QWidget> window_;
};

// ',' or '.', from the system's regional number format.
char system_decimal_separator();

// Loads Qt's own Swedish texts for the standard buttons, when installed.
void install_swedish_translations();

}  // namespace ui::qt
