#pragma once
// The English screen texts kept in the code: they stand in when the English table of the assets
// cannot be used, or lacks a text, so that no screen is ever left without words.

#include "ui/LocalizationTable.h"

class BuiltInEnglish {
 public:
  BuiltInEnglish() = delete;

  static LocalizationTable Table();
};
