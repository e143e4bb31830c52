#include "export/subject_names.hpp"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "seneca/materia_fields.hpp"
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
std::unordered_set<std::string> ownNames(const seneca::ExchangeDocument& document,
                                         std::size_t width) {
    std::unordered_set<std::string> keys;
    for (const seneca::Record& record : seneca::recordsOf(document, seneca::kMaterias)) {
        const seneca::MateriaFields subject = seneca::readSubject(record);
        if (record.hasEnoughValues() && !subject.name.empty()) {
            keys.insert(lookupKey(subject.name, width));
        }
    }
    return keys;
}

std::string described(const Owner& owner) {
    return "«" + owner.written + "» (clave " + text::cp1252ToUtf8(owner.identificador) + ")";
}

}  // namespace

std::vector<SubjectName> subjectNamesOf(const seneca::ExchangeDocument& document) {
    const std::size_t width = tempario::textWidth(tempario::kAsignomt, "NOMBRE");
    std::unordered_map<std::string, Owner> nameOwners;  // lookup key -> first subject
    std::map<std::pair<std::string, std::string>, Owner> offerOwners;  // (key, offer)
    const std::unordered_set<std::string> taken = ownNames(document, width);
    std::vector<SubjectName> names;
    for (const seneca::Record& record : seneca::recordsOf(document, seneca::kMaterias)) {
        const seneca::MateriaFields subject = seneca::readSubject(record);
        if (!record.hasEnoughValues() || subject.name.empty()) {
            names.push_back({subject.name, ""});  // the steps build no subject of it by name
            continue;
        }
        const Owner self{record.asWritten(subject.namePosition), subject.identificador};
        std::string candidate = subject.name;
        std::optional<Owner> other;
        for (int number = 2;; ++number) {
            const std::string key = lookupKey(candidate, width);
            const auto name = nameOwners.find(key);
            const auto offer = offerOwners.find({key, subject.offer});
            const bool nameFree = name == nameOwners.end() || name->second.written == self.written;
            const bool offerFree =
                offer == offerOwners.end() || offer->second.identificador == self.identificador;
            if (nameFree && offerFree) {
                nameOwners.try_emplace(key, self);
                offerOwners.try_emplace({key, subject.offer}, self);
                break;
            }
            if (!other) {
                other = nameFree ? offer->second : name->second;
            }
            candidate = numbered(subject.name, number, width);
            while (taken.contains(lookupKey(candidate, width))) {
                candidate = numbered(subject.name, ++number, width);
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
