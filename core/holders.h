#pragma once
// The household's holders of budget posts: the name a description carries
// after its year and the code its first three letters make. The one list the
// choices of holders are made from.

#include <string>
#include <vector>

namespace core {

struct Holder {
  std::string name;  // "Tovard"
  std::string code;  // "Tov": characters 7 to 9 of a description
};

const std::vector<Holder>& holders();

}  // namespace core
