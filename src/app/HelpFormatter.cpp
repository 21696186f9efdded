#include "app/HelpFormatter.h"

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  std::string opts = CLI::Formatter::make_option_opts(option);
  if (opts.starts_with(" [=")) opts.erase(0, 1);
  // An option of several values names each in its type name already ("N FILE").
  if (const auto count = " x " + std::to_string(option->get_expected_max());
      option->get_expected_max() > 1 && opts.ends_with(count))
    opts.erase(opts.size() - count.size());
  return opts;
}
