#pragma once
// What the handlers need from outside the form: dialogs, today's date, the
// decimal separator of the system number format, and ending the program. The
// real window supplies Qt and the system; tests supply scripted answers.

#include <optional>
#include <string>

namespace ui {

enum class MessageStyle { Plain = 0, Warning = 48 };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Without a title the box shows the program's name, "Kronvakt".
  virtual void message_box(const std::string& text, MessageStyle style,
                           const std::optional<std::string>& title) = 0;
  // The text in the field on OK; empty text on Cancel or when the box is closed.
  virtual std::string input_box(const std::string& prompt, const std::string& title,
                                const std::string& default_text) = 0;
  // As input_box, but Cancel or closing the box gives nothing, so that the
  // caller can tell it from OK on an empty field. Surroundings that cannot
  // tell the two apart answer as input_box does.
  virtual std::optional<std::string> input_box_or_cancel(const std::string& prompt,
                                                         const std::string& title,
                                                         const std::string& default_text) {
    return input_box(prompt, title, default_text);
  }
  // A question with the buttons Ja and Nej; true for Ja. Closing the box
  // answers Nej, so nothing is done that the user did not choose.
  virtual bool yes_no_box(const std::string& text, const std::optional<std::string>& title) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Ten characters: mm-dd-yyyy.
  virtual std::string today() const = 0;
};

class Program {
 public:
  virtual ~Program() = default;
  // Ends the program: the window closes and no further event is handled. The
  // calling handler returns at once after this.
  virtual void end() = 0;
};

// The program's own name, shown as the title of a message box given none.
inline constexpr const char* program_name = "Kronvakt";

}  // namespace ui
