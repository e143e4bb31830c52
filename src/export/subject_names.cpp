#include "export/subject_names.hpp"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::exporting {

namespace {

// A name as the assignments step looks it up in ASIGNOMT: cut to the field, trimmed, capitals.
std::string lookupKey(const std::string& name, std::size_t width) {
    return text::upperAToZ(text::AllTrim(text::Left(name, static_cast<long long>(width))));
}

// "Name 2", cut so that the number stays inside the field.
std::string numbered(const std::string& name, int number, std::size_t width) {
    const std::string mark = " " + std::to_string(number);
    return text::RTrim(text::Left(name, static_cast<long long>(width - mark.size()))) + mark;
}

// The subject that first took a name as Tempario holds it.
struct Owner {
    std::string written;  // its name as the file holds it (UTF-8)
    std::string identificador;
};

// The lookup keys of every subject's own name in the file: a name given to keep two subjects apart
// must be nobody's own, or it would join a third subject in Tempario instead.
std::unordered_set<std::string> ownNames(const seneca::School& school, std::size_t width) {
    std::unordered_set<std::string> keys;
    for (const seneca::Subject& subject : school.subjects) {
        if (!subject.dMateriaC.text.empty()) {
            keys.insert(lookupKey(subject.dMateriaC.text, width));
        }
    }
    return keys;
}

std::string described(const Owner& owner) {
    return "«" + owner.written + "» (clave " + text::cp1252ToUtf8(owner.identificador) + ")";
}

}  // namespace

std::vector<SubjectName> subjectNamesOf(const seneca::School& school) {
    const std::size_t width = tempario::textWidth(tempario::kAsignomt, "NOMBRE");
    std::unordered_map<std::string, Owner> nameOwners;  // lookup key -> first subject
    std::map<std::pair<std::string, std::string>, Owner> offerOwners;  // (key, offer)
    const std::unordered_set<std::string> taken = ownNames(school, width);
    std::vector<SubjectName> names;
    names.reserve(school.subjects.size());
    for (const seneca::Subject& subject : school.subjects) {
        const std::string& name = subject.dMateriaC.text;
        const std::string& offer = subject.xOfertaMatriG.text;
        if (name.empty()) {
            names.push_back({"", ""});  // the steps build no subject of it by name
            continue;
        }
        const Owner self{subject.dMateriaC.asWritten(), subject.xMateriaOmg.text};
        std::string candidate = name;
        std::optional<Owner> other;
        for (int number = 2;; ++number) {
            const std::string key = lookupKey(candidate, width);
            const auto owner = nameOwners.find(key);
            const auto offered = offerOwners.find({key, offer});
            const bool nameFree =
                owner == nameOwners.end() || owner->second.written == self.written;
            const bool offerFree =
                offered == offerOwners.end() || offered->second.identificador == self.identificador;
            if (nameFree && offerFree) {
                nameOwners.try_emplace(key, self);
                offerOwners.try_emplace({key, offer}, self);
                break;
            }
            if (!other) {
                other = nameFree ? offered->second : owner->second;
            }
            candidate = numbered(name, number, width);
            while (taken.contains(lookupKey(candidate, width))) {
                candidate = numbered(name, ++number, width);
            }
        }
        std::string renamed;
        if (other) {
            renamed = "La materia " + described(self) + " se guarda como «" +
                      text::cp1252ToUtf8(candidate) +
                      "» para que Tempario no la confunda con la materia " + described(*other) +
                      ", cuyo nombre guardaría igual: sus clases volverían a Séneca con la clave "
                      "de aquella.";
        }
        names.push_back({candidate, renamed});
    }
    return names;
}

}  // namespace quimbo::exporting
