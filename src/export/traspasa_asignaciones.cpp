/*
 * Rebuilds ASIGT from the school's subjects. For each subject, its stored name from
 * subjectNamesOf, cut to ASIGNOMT's NOMBRE width, is looked up to get that row's code, and one
 * ASIGT row is appended for every GRUPOST unit whose CLAVECURSO equals the subject's offer key.
 * OfferSearch either indexes both tables once at construction or scans them on every call; both
 * answer with the first row of a name and the units in stored order. ASIGNOMT and GRUPOST are
 * opened exclusively and must already hold their rows, and `names` must line up with the school's
 * subjects.
 */
#include "export/traspasa_asignaciones.hpp"

#include <optional>
#include <unordered_map>
#include <vector>

#include "access/table.hpp"
#include "export/subject_names.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

using text::AllTrim;
using text::upperAToZ;

namespace {

// Every row starts from 240 minutes a week: HORAS is that in hours, rounded up (at least 1), and
// SESIONES one lesson of one hour per hour.
constexpr int kMinutosSemanales = 240;
// 240 / 60 is 4 with no remainder, so kHoras is 4; 250 minutes would give 4 + 1 = 5.
constexpr int kHoras = kMinutosSemanales / 60 + (kMinutosSemanales % 60 != 0 ? 1 : 0);

struct Unit {
    std::string abrev;
    std::string nivel;
    std::string curso;
    std::string grupo;
};

// Trimmed and in capitals a-z, as lookupKey builds names: "  Lengua " and "LENGUA" share one key.
std::string nameKey(const std::string& name) {
    return upperAToZ(AllTrim(name));
}

Unit currentUnit(const access::Table& grupost) {
    return {grupost.asText("ABREV"), grupost.asText("NIVEL"), grupost.asText("CURSO"),
            grupost.asText("GRUPO")};
}

// The step's two walks: ASIGNOMT for the first row of a name (capitals a-z, trimmed), and
// GRUPOST for every unit of a course, in stored order.
class OfferSearch {
  public:
    OfferSearch(access::Table& asignomt, access::Table& grupost, LookupStrategy strategy)
        : asignomt_(asignomt), grupost_(grupost), strategy_(strategy) {
        // The maps are filled once, so the tables must not change during the step for both
        // strategies to agree.
        if (strategy_ == LookupStrategy::Indexed) {
            for (asignomt_.first(); !asignomt_.eof(); asignomt_.next()) {
                // try_emplace keeps the code of the first row with a key, as the scan returns its
                // first match.
                codes_.try_emplace(nameKey(asignomt_.asText("NOMBRE")), asignomt_.asText("COD"));
            }
            for (grupost_.first(); !grupost_.eof(); grupost_.next()) {
                units_[grupost_.asText("CLAVECURSO")].push_back(currentUnit(grupost_));
            }
        }
    }
    // The code of the first row with that name; nothing when there is none.
    std::optional<std::string> codeOf(const std::string& name) {
        const std::string wanted = nameKey(name);
        if (strategy_ == LookupStrategy::Scanning) {
            // Each call walks the whole table from its first row and leaves the cursor moved.
            for (asignomt_.first(); !asignomt_.eof(); asignomt_.next()) {
                if (nameKey(asignomt_.asText("NOMBRE")) == wanted) {
                    return asignomt_.asText("COD");
                }
            }
            return std::nullopt;
        }
        const auto found = codes_.find(wanted);
        return found == codes_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Valid until the next call.
    const std::vector<Unit>& unitsOf(const std::string& course) {
        if (strategy_ == LookupStrategy::Scanning) {
            scanned_.clear();
            for (grupost_.first(); !grupost_.eof(); grupost_.next()) {
                if (grupost_.asText("CLAVECURSO") == course) {
                    scanned_.push_back(currentUnit(grupost_));
                }
            }
            return scanned_;
        }
        const auto found = units_.find(course);
        // A course with no units gets scanned_, which stays empty while indexed, so the caller
        // appends nothing.
        return found == units_.end() ? scanned_ : found->second;
    }

  private:
    access::Table& asignomt_;
    access::Table& grupost_;
    LookupStrategy strategy_;
    std::unordered_map<std::string, std::string> codes_;
    std::unordered_map<std::string, std::vector<Unit>> units_;
    std::vector<Unit> scanned_;  // the scan's answer; empty while indexed
};

// ASIGT's fields, found once: a school's offers are many thousands of rows.
struct OfferFields {
    // Each field is found by name once, so appendOffer sets fields by reference on every row.
    explicit OfferFields(const access::Table& asigt)
        : casig(asigt.fieldNamed("CASIG")),
          cgrup(asigt.fieldNamed("CGRUP")),
          nivel(asigt.fieldNamed("NIVEL")),
          curso(asigt.fieldNamed("CURSO")),
          grupo(asigt.fieldNamed("GRUPO")),
          horas(asigt.fieldNamed("HORAS")),
          sesiones(asigt.fieldNamed("SESIONES")),
          clave(asigt.fieldNamed("CLAVE")),
          claveCurso(asigt.fieldNamed("CLAVECURSO")),
          ctarea(asigt.fieldNamed("CTAREA")) {}
    const access::DbfField& casig;
    const access::DbfField& cgrup;
    const access::DbfField& nivel;
    const access::DbfField& curso;
    const access::DbfField& grupo;
    const access::DbfField& horas;
    const access::DbfField& sesiones;
    const access::DbfField& clave;
    const access::DbfField& claveCurso;
    const access::DbfField& ctarea;
};

void appendOffer(access::Table& asigt, const OfferFields& fields, const std::string& code,
                 const Unit& unit, const seneca::Subject& subject) {
    asigt.append();
    asigt.setText(fields.casig, code);
    asigt.setText(fields.cgrup, unit.abrev);
    asigt.setText(fields.nivel, unit.nivel);
    asigt.setText(fields.curso, unit.curso);
    asigt.setText(fields.grupo, unit.grupo);
    asigt.setFloat(fields.horas, kHoras);
    // One '1' per one-hour lesson: with kHoras 4, SESIONES is "1111".
    asigt.setText(fields.sesiones, std::string(kHoras, '1'));
    asigt.setText(fields.clave, subject.xMateriaOmg.text);
    asigt.setText(fields.claveCurso, subject.xOfertaMatriG.text);
    asigt.setText(fields.ctarea, "1");
    asigt.post();
}

}  // namespace

void TraspasaAsignaciones(const seneca::School& school, const std::filesystem::path& qtemp,
                          LookupStrategy strategy) {
    // The names are worked out here when the caller has not already done so.
    TraspasaAsignaciones(school, qtemp, subjectNamesOf(school), strategy);
}

void TraspasaAsignaciones(const seneca::School& school, const std::filesystem::path& qtemp,
                          const std::vector<SubjectName>& names, LookupStrategy strategy) {
    access::Table asigt(qtemp, tempario::kAsigt);
    // ASIGT starts empty on every run; its earlier rows are lost.
    asigt.recreate(tempario::asigtFields());
    asigt.open();
    access::Table grupost(qtemp, tempario::kGrupost);
    access::Table asignomt(qtemp, tempario::kAsignomt);
    grupost.open(access::OpenMode::Exclusive);
    asignomt.open(access::OpenMode::Exclusive);
    // Built after both tables are open, since the indexed search reads them in its constructor.
    OfferSearch search(asignomt, grupost, strategy);
    const OfferFields fields(asigt);

    for (std::size_t index = 0; index < school.subjects.size(); ++index) {
        const seneca::Subject& subject = school.subjects[index];
        // `names` is indexed alongside the subjects and needs at least one entry per subject.
        const SubjectName& stored = names[index];
        // Cut to NOMBRE's width so that a longer name is looked up as ASIGNOMT stores it.
        const auto code = search.codeOf(
            text::Left(stored.name, tempario::textWidth(tempario::kAsignomt, "NOMBRE")));
        // A subject without a code, or whose row has an empty code, gets no ASIGT rows.
        if (!code || code->empty()) {
            continue;
        }
        // The units are used before unitsOf is called again, which the scanning strategy's reused
        // vector needs.
        for (const Unit& unit : search.unitsOf(subject.xOfertaMatriG.text)) {
            appendOffer(asigt, fields, *code, unit, subject);
        }
    }
    asigt.close();
    grupost.close();
    asignomt.close();
}

}  // namespace quimbo::exporting
