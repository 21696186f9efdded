#include "app/HelpFormatter.h"

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  std::string opts = CLI::Formatter::make_option_opts(option);
  if (opts.starts_with(" [=")) opts.erase(0, 1);
  return opts;
}
