/*
 * Turns error values from the file layer into Swedish sentences for the user. system_reason words
 * the errno, file_error_text and backup_error_text build a sentence around it, and
 * report_file_error shows the former in a box. The pieces are joined as UTF-8 and converted once,
 * as a whole sentence, by core::w1252, so a piece converted earlier would go through the
 * conversion twice.
 */
#include "ui/file_messages.h"

#include <cerrno>

#include "core/cp1252.h"

namespace ui {

namespace {

// The system's reason in the user's words.
std::string system_reason(int error_number) {
  // Zero means no system reason, and the empty text lets callers drop the parentheses. An unlisted
  // number still reaches the user, 9999 as "systemfel 9999".
  switch (error_number) {
    case 0: return {};
    case ENOENT: return "den finns inte";
    case EACCES:
    case EPERM: return "behörighet saknas";
    case EISDIR: return "det är en mapp";
    case EINVAL: return "det är ingen vanlig fil";
    case ENOTDIR: return "en del av sökvägen är ingen mapp";
    case ENOSPC: return "disken är full";
    case EDQUOT: return "diskutrymmet för användaren är slut";
    case EFBIG: return "filen blir för stor";
    case EROFS: return "mappen är skrivskyddad";
    case EIO: return "disken kunde inte läsas eller skrivas";
    case EMFILE:
    case ENFILE: return "för många öppna filer";
    case EBUSY:
    case ETXTBSY: return "filen används av något annat";
    default: return "systemfel " + std::to_string(error_number);
  }
}

}  // namespace

std::string file_error_text(const core::FileError& error) {
  const std::string file = "Filen " + error.file;
  const std::string why = system_reason(error.system_error);
  // Carries its own leading space and parentheses, so an empty reason leaves no gap. NotWritable
  // with ENOSPC reads "kunde inte sparas (disken är full)."
  const std::string reason = why.empty() ? "" : " (" + why + ")";
  switch (error.problem) {
    case core::FileProblem::Missing:
      return core::w1252(file + " finns inte i programmets mapp.");
    case core::FileProblem::NotReadable:
      return core::w1252(file + " kan inte läsas" + reason + ".");
    case core::FileProblem::NoEndMarker:
      return core::w1252(file + " är skadad: den tar slut före slutraden \"SLUT\". Filen har inte ändrats.");
    case core::FileProblem::TooManyItems:
      // The two limits are one: a post takes two lines, so 500 posts fill 1000.
      return core::w1252(file + " rymmer högst 500 poster (1000 rader före slutraden \"SLUT\"). "
                         "Inget har sparats.");
    case core::FileProblem::BadItem:
      return core::w1252(file + " kan inte lagra citattecken, radbrytningar eller texten SLUT. "
                         "Inget har sparats.");
    case core::FileProblem::NotWritable:
      return core::w1252(file + " kunde inte sparas" + reason + ". Den gamla filen är oförändrad.");
    case core::FileProblem::ChangedOutside:
      // The text says the file has been read in again and the window shows it. Nothing here does
      // that, so the caller has to reload for the message to hold.
      return core::w1252(file + " har ändrats utanför Kronvakt sedan den lästes. Inget har sparats; "
                         "filen har lästs in på nytt och fönstret visar vad den innehåller nu.");
    case core::FileProblem::WriteProtected:
      return core::w1252(file + " är skrivskyddad. Inget har sparats.");
    case core::FileProblem::DanglingLink:
      return core::w1252(file + " är en länk till en fil som inte finns" + reason +
                         ". Kontrollera att mappen som länken pekar på är tillgänglig.");
    case core::FileProblem::NotRegular:
      return core::w1252(file + " är ingen vanlig fil utan en FIFO, en enhet eller en socket, "
                         "och kan inte läsas som datafil.");
    case core::FileProblem::TooLarge:
      // One problem covers both directions: EFBIG marks a save that would grow too large, any
      // other number a file too large to read.
      if (error.system_error == EFBIG) {
        return core::w1252(file + " skulle bli för stor (över 16 MB). Inget har sparats.");
      }
      return core::w1252(file + " är för stor för att vara en datafil (över 16 MB) och har inte lästs.");
  }
  // Reached only for a problem value the cases do not name.
  return core::w1252(file + " kan inte användas.");
}

// The text states that the change was saved, so save_with_backup calls this only after a save
// without error.
std::string backup_error_text(const core::FileError& error) {
  const std::string why = system_reason(error.system_error);
  return core::w1252("Dagens säkerhetskopia " + error.file + " kunde inte skrivas" +
                     (why.empty() ? "" : " (" + why + ")") +
                     ". Ändringen har ändå sparats. Det här meddelandet visas bara en gång "
                     "medan programmet är igång.");
}

void report_file_error(MainWindow& form, const core::FileError& error) {
  form.dialogs().message_box(file_error_text(error), MessageStyle::Warning, std::nullopt);
}

// core::item_fault decides and this only words its verdict. A new kind of fault needs a case here,
// or it falls through to the empty text that means storable.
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
