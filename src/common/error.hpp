#pragma once

// The program's one error type, carrying the user's Spanish text, and the text that the general
// error report shows for any exception.

#include <stdexcept>
#include <string>

namespace quimbo {

// Every error a component raises carries the Spanish text (UTF-8) that the user reads in the
// application's general error report.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text that the general error report shows for any exception: an Error's own text; for the
// standard library's exceptions, which speak English or nothing useful ("std::bad_alloc"), a
// Spanish sentence.
std::string userMessage(const std::exception& error);

}  // namespace quimbo
