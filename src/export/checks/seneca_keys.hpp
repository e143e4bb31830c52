#pragma once

// The Séneca keys that come back to Séneca through Tempario's tables, checked before any table is
// built: a key that its field would cut, or that Windows-1252 cannot hold, would reach Séneca as a
// key it never had (or as another record's), so such a file is refused, naming each key.

#include <string>
#include <vector>

#include "seneca/school.hpp"

namespace quimbo::exporting::checks {

// A key that Tempario cannot keep as it came, in the words that name it to the user (UTF-8).
struct KeyNotKept {
    std::string record;  // "la dependencia «Laboratorio 1» (DEPENDENCIAS, registro 3)"
    std::string key;     // as the file holds it
    std::string why;     // "12 caracteres; AULAT.DEPCENTRO guarda 10"
};

std::vector<KeyNotKept> keysNotKept(const seneca::School& school);

// Throws quimbo::Error naming every key that Tempario's fields cannot keep as it came.
void requireKeysKeptWhole(const seneca::School& school);

}  // namespace quimbo::exporting::checks
