#pragma once
// The --help text's option list, with an optional value glued to its option as it is typed:
// "--autoplay[=SKILL]", not "--autoplay [=SKILL]".

#include <string>

#include <CLI/CLI.hpp>

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override;
};
