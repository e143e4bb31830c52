#pragma once

// The levels and grades of the last finished export, kept in the exchange directory so that the
// next export proposes them again. A ";"-separated UTF-8 file with the columns
// CLAVE;ESTUD;NIVEL;CURSO, the same as the batch tool's --niveles answers.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quimbo::levels {

// One course as CURSOST keeps it (Windows-1252).
struct RememberedCourse {
    std::string clave;
    std::string estud;
    std::string nivel;
    std::string curso;
};

class RememberedLevels {
  public:
    // Nothing is remembered when there is no file of that name; a line without a key and a name, or
    // without NIVEL or CURSO, remembers nothing. Throws quimbo::Error naming the file
    // when it exists but cannot be read or lacks the columns CLAVE, NIVEL and CURSO.
    static RememberedLevels read(const std::filesystem::path& file);
    static RememberedLevels parse(const std::string& bytes, const std::string& label);

    // The first course remembered with this key, or with this name; null when there is none.
    const RememberedCourse* byKey(const std::string& clave) const;
    const RememberedCourse* byName(const std::string& estud) const;

    const std::vector<RememberedCourse>& courses() const { return courses_; }

  private:
    std::vector<RememberedCourse> courses_;
};

// The file's content for these courses.
std::string rememberedLevelsText(const std::vector<RememberedCourse>& courses);

// Keeps in `file` the NIVEL and CURSO of every CURSOST row of `cursosDirectory` that has both,
// replacing what the file held. Called once an export has finished, so it never throws: what it
// returns is the warning to show when the file could not be written (the tables are complete).
std::optional<std::string> rememberLevels(const std::filesystem::path& cursosDirectory,
                                          const std::filesystem::path& file);

// The same of the rows of CURSOST as the export has just written them.
std::optional<std::string> rememberLevels(const std::vector<RememberedCourse>& cursost,
                                          const std::filesystem::path& file);

}  // namespace quimbo::levels
