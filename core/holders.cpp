#include "core/holders.h"

namespace core {

const std::vector<Holder>& holders() {
  static const std::vector<Holder> list = {{"Tovard", "Tov"}, {"Nelma", "Nel"}, {"Familj", "Fam"}};
  return list;
}

}  // namespace core
