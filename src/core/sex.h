// A person's sex, as the partner section and its texts tell the woman from
// the man.
#pragma once

namespace vlnoskop {

enum class Sex { kWoman, kMan };

constexpr Sex OtherSex(Sex sex) {
  return sex == Sex::kWoman ? Sex::kMan : Sex::kWoman;
}

}  // namespace vlnoskop
