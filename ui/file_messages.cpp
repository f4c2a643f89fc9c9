#include "ui/file_messages.h"

#include "core/cp1252.h"

namespace ui {

std::string file_error_text(const core::FileError& error) {
  const std::string file = "Filen " + error.file;
  const std::string reason = error.detail.empty() ? "" : " (" + error.detail + ")";
  switch (error.problem) {
    case core::FileProblem::Missing:
      return core::w1252(file + " finns inte i programmets mapp.");
    case core::FileProblem::NotReadable:
      return core::w1252(file + " kan inte läsas" + reason + ".");
    case core::FileProblem::NoEndMarker:
      return core::w1252(file + " är skadad: den tar slut före slutraden \"SLUT\". Filen har inte ändrats.");
    case core::FileProblem::TooManyItems:
      return core::w1252(file + " rymmer högst 500 poster (1000 rader före slutraden \"SLUT\"). "
                         "Inget har sparats.");
    case core::FileProblem::BadItem:
      return core::w1252(file + " kan inte lagra citattecken, radbrytningar eller texten SLUT. "
                         "Inget har sparats.");
    case core::FileProblem::NotWritable:
      return core::w1252(file + " kunde inte sparas" + reason + ". Den gamla filen är oförändrad.");
  }
  return core::w1252(file + " kan inte användas.");
}

void report_file_error(MainWindow& form, const core::FileError& error) {
  form.dialogs().message_box(file_error_text(error), MessageStyle::Warning, std::nullopt);
}

std::string unstorable_text_reason(const std::string& text) {
  const auto fault = core::item_fault(text);
  if (!fault) return {};
  switch (*fault) {
    case core::ItemFault::Quote:
      return core::w1252("Texten får inte innehålla citattecken (\").");
    case core::ItemFault::LineBreak:
      return core::w1252("Texten får inte innehålla radbrytningar.");
    case core::ItemFault::EndMarker:
      return core::w1252("Texten får inte vara exakt SLUT, som markerar filens slut.");
  }
  return {};
}

}  // namespace ui
