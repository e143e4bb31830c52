#pragma once

// The table of known studies, which gives the level of each studies by the ways its name is
// written, and the school's own table read over the shipped one.

#include <filesystem>
#include <string>
#include <vector>

#include "levels/course_name.hpp"

namespace quimbo::levels {

// The table of known studies shipped beside the program, which a school may edit: a
// ";"-separated text whose first line names the columns NIVEL and ESTUDIOS. Each line gives the
// level of one studies and the ways its name is written, separated by "|"; lines starting with
// "#" are comments. UTF-8 or Windows-1252.
inline constexpr const char* kStudiesFile = "niveles_estudios.csv";
// The school's own corrections and additions, in the same form, beside the shipped table: the
// installer never writes nor removes it, so it outlives upgrades. Its lines are read over the
// shipped table's (a level it gives replaces the shipped line of that level).
inline constexpr const char* kSchoolStudiesFile = "niveles_estudios_centro.csv";

struct KnownStudies {
    std::string nivel;                        // Windows-1252, at most 5 characters
    std::vector<std::vector<NameWord>> ways;  // the words of each way of writing the name
    int line = 0;                             // where it stands in the file
};

class StudiesTable {
  public:
    // Throws quimbo::Error naming the file, and the line where it applies, when the table cannot
    // be read, lacks its columns, or gives a level that is empty, longer than 5 characters, has
    // blanks, or repeats another line's level.
    static StudiesTable read(const std::filesystem::path& file);
    static StudiesTable parse(const std::string& bytes, const std::string& label);

    // The studies whose words (of one of its ways) all stand in the course name; among several,
    // the one that names more words, and on a tie the earlier line. Null when none does.
    const KnownStudies* find(const CourseName& name) const;

    const std::vector<KnownStudies>& entries() const { return entries_; }

    // The school's lines first (they win a tie), then every shipped line whose level the
    // school's table does not give.
    static StudiesTable overlaid(const StudiesTable& school, const StudiesTable& shipped);

  private:
    std::vector<KnownStudies> entries_;
};

}  // namespace quimbo::levels
