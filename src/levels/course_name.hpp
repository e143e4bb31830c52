#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a Séneca course name ("1º de E.S.O.", "2º C.F.G.M. (Gestión Administrativa)") says about
// the course's grade and its studies, read so that differently written names can be compared.
namespace quimbo::exporting {

// One word of a name: capital letters A to Z and digits, accents dropped.
struct NameWord {
    std::string plain;         // "EDUCACION"; "ESO" for "E.S.O."; "EDUC" for "Educ."
    std::string capitals;      // the letters it gives to a code built from capitals
    bool abbreviated = false;  // written with a closing dot ("Educ."): any word it begins
};

// A course name read: its grade and the words of its studies, without the grade and without
// joining words such as "de", "y" or "la".
struct CourseName {
    std::string grade;  // "1" for "1º", "1ª", "1.º", "1er", "Primero", "Nivel I"...; or empty
    std::vector<NameWord> studies;

    // The studies' words joined by blanks: the same for every grade of one studies.
    std::string studiesKey() const;
    // Up to 5 letters from the capitals of the studies' words ("Aula Específica" gives "AE");
    // the initials of the words when the capitals give fewer than two letters ("Curso de
    // apoyo" gives "CA"), the first three letters of a name of one word; empty when the name
    // has no letters besides its grade.
    std::string capitalsCode() const;
};

// Reads a course name as Séneca writes it (Windows-1252).
CourseName readCourseName(std::string_view cp1252);

// The words of a studies name (Windows-1252) without reading any grade from them.
std::vector<NameWord> studiesWords(std::string_view cp1252);

// True when two words stand for the same: equal, or one of them abbreviated (at least three
// letters) and the other beginning with it.
bool sameWord(const NameWord& a, const NameWord& b);

}  // namespace quimbo::exporting
