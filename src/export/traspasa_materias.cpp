/*
 * Rebuilds ASIGNOMT, the subject catalogue, and ASIGNOMT2, the subject code for each course offer,
 * from the school's subjects. A subject takes its codes from SENEMATERIAS.DBF when its name
 * appears there. The shared SubjectRegistry decides whether the name and long code are already
 * catalogued. A new subject gets a row in both tables. A known subject gets only a correspondence
 * row, and only for an offer not yet recorded. CatalogueSearch answers lookups either by locating
 * rows in the open tables (Scanning) or from sets filled as rows are appended (Indexed), so every
 * append must be reported to it.
 */
#include "export/traspasa_materias.hpp"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "access/table.hpp"
#include "common/error.hpp"
#include "export/subject_codes.hpp"
#include "export/subject_names.hpp"
#include "platform/paths.hpp"
#include "seneca/school.hpp"
#include "tempario/working_tables.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

using namespace quimbo::text;

namespace {

struct ReferenceCodes {
    std::string cod;
    std::string codLargo;
};

// SENEMATERIAS.DBF by subject name; the first row of a name wins, as a scan from the top finds.
std::unordered_map<std::string, ReferenceCodes> loadReferenceTable(
    const std::filesystem::path& programDirectory) {
    access::Table reference(programDirectory, tempario::kSenematerias);
    try {
        reference.open();
    } catch (const Error& error) {
        // The open failure is rethrown with the full path and a hint about where the file belongs,
        // and the table's own message follows.
        throw Error("No se puede abrir la tabla de materias de referencia " +
                    platform::pathToUtf8(programDirectory / tempario::kSenematerias) +
                    ", que debe estar junto al programa. " + error.what());
    }
    std::unordered_map<std::string, ReferenceCodes> byName;
    for (; !reference.eof(); reference.next()) {
        byName.try_emplace(reference.asText("NOMBRE"),
                           ReferenceCodes{reference.asText("COD"), reference.asText("CODLARGO")});
    }
    reference.close();
    return byName;
}

// A text as a field of the subjects' tables stores it: cut to the field's width.
struct StoredField {
    std::size_t width;
    StoredField(const char* table, std::string_view field)
        : width(static_cast<std::size_t>(tempario::textWidth(table, field))) {}
    std::string operator()(const std::string& text) const { return Left(text, width); }
};

// These are built at namespace scope, so each field width is looked up once per run rather than
// once per row.
const StoredField kCod(tempario::kAsignomt, "COD");
const StoredField kCodLargo(tempario::kAsignomt, "CODLARGO");
const StoredField kNombre(tempario::kAsignomt, "NOMBRE");
const StoredField kMateria(tempario::kAsignomt2, "MATERIA");
const StoredField kOfertaMatri(tempario::kAsignomt2, "OFERTAMATRI");

// A subject as the catalogue receives it: under the name decided for Tempario.
struct NamedSubject {
    // Only references are held, so a NamedSubject must not outlive the names vector or the school
    // subject it was built from.
    const std::string& name;
    const std::string& identificador;
    const std::string& offer;
};

// The catalogue rule's two searches: ASIGNOMT2 by (MATERIA, OFERTAMATRI) and ASIGNOMT by
// (CODLARGO, NOMBRE), each answering with the first matching row.
class CatalogueSearch {
  public:
    CatalogueSearch(access::Table& asignomt, access::Table& asignomt2, LookupStrategy strategy)
        : asignomt_(asignomt), asignomt2_(asignomt2), strategy_(strategy) {}

    bool hasOffer(const std::string& subject, const std::string& offer) {
        if (strategy_ == LookupStrategy::Scanning) {
            // Scanning passes the values untouched to locate, which compares them with the stored
            // fields.
            return asignomt2_.locate("MATERIA;OFERTAMATRI", {subject, offer});
        }
        // Indexed keys drop trailing blanks on both parts, so "MAT " finds a row added as "MAT".
        return offers_.contains(key(RTrim(subject), RTrim(offer)));
    }
    std::optional<std::string> codeOf(const std::string& codLargo, const std::string& name) {
        if (strategy_ == LookupStrategy::Scanning) {
            if (!asignomt_.locate("CODLARGO;NOMBRE", {codLargo, name})) {
                return std::nullopt;
            }
            return asignomt_.asText("COD");
        }
        const auto found = subjects_.find(key(RTrim(codLargo), RTrim(name)));
        return found == subjects_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Rows as stored: cut to the field's width, trailing blanks insignificant.
    void addedSubject(const std::string& cod, const std::string& codLargo,
                      const std::string& name) {
        // Values are cut to the same field widths the table applies, so a name longer than NOMBRE
        // is keyed by its stored prefix. codeOf is then called with the cut values and still finds
        // it. try_emplace keeps the first code for a repeated pair.
        subjects_.try_emplace(key(RTrim(kCodLargo(codLargo)), RTrim(kNombre(name))),
                              RTrim(kCod(cod)));
    }
    void addedOffer(const std::string& subject, const std::string& offer) {
        offers_.insert(key(RTrim(kMateria(subject)), RTrim(kOfertaMatri(offer))));
    }

  private:
    // The control character between the parts keeps ("AB","C") and ("A","BC") apart, unless a part
    // itself holds that character.
    static std::string key(const std::string& a, const std::string& b) { return a + '\x1F' + b; }

    access::Table& asignomt_;
    access::Table& asignomt2_;
    LookupStrategy strategy_;
    std::unordered_set<std::string> offers_;
    std::unordered_map<std::string, std::string> subjects_;
};

void appendCorrespondence(access::Table& asignomt2, CatalogueSearch& search, const std::string& cod,
                          const std::string& codLargo, const NamedSubject& subject) {
    asignomt2.append();
    asignomt2.setText("COD", cod);
    asignomt2.setText("CODLARGO", codLargo);
    asignomt2.setText("NOMBRE", subject.name);
    asignomt2.setText("MATERIA", subject.identificador);
    asignomt2.setText("OFERTAMATRI", subject.offer);
    // ESTAREA false marks the row as a subject rather than an activity, the distinction that
    // typedSubjects in workInPlace reads.
    asignomt2.setBoolean("ESTAREA", false);
    asignomt2.post();
    // Recording the offer lets a later subject with the same identifier and offer be skipped in
    // Indexed mode too.
    search.addedOffer(subject.identificador, subject.offer);
}

bool isKnown(const SubjectRegistry& registro, const std::string& name,
             const std::string& codLargo) {
    // All three registry sets must agree. The name is compared in its upperAToZ form, the long
    // code exactly, and the long code and name as one concatenated string.
    return registro.nombresMaterias.contains(upperAToZ(name)) &&
           registro.codigosLargos.contains(codLargo) &&
           registro.largosNombres.contains(codLargo + name);
}

// A further offer of a subject already in the catalogue: at most one correspondence row.
void addKnownOffer(access::Table& asignomt2, CatalogueSearch& search, const NamedSubject& subject,
                   const std::string& codLargo) {
    // Repeated MATERIAS rows for the same subject and offer leave a single ASIGNOMT2 row.
    if (search.hasOffer(subject.identificador, subject.offer)) {
        return;
    }
    // The short code is taken from the catalogue row with this long code and name. If no such row
    // exists in this run's ASIGNOMT, nothing is written.
    if (const auto cod = search.codeOf(kCodLargo(codLargo), kNombre(subject.name))) {
        appendCorrespondence(asignomt2, search, *cod, codLargo, subject);
    }
}

void addNewSubject(access::Table& asignomt, access::Table& asignomt2, CatalogueSearch& search,
                   SubjectRegistry& registro, const NamedSubject& subject,
                   const SubjectCodes& codes) {
    // The registry is updated before the rows are written, so a later subject with the same name
    // and long code in this run takes the known-offer path.
    registro.nombresMaterias.insert(upperAToZ(subject.name));
    registro.codigosLargos.insert(codes.codLargo);
    registro.largosNombres.insert(codes.codLargo + subject.name);
    // uniqueShortCode starts from the proposed code and avoids every short code already used.
    // Inserting the result right away keeps later subjects from receiving it.
    const std::string cod =
        uniqueShortCode(codes.cod, registro.codigosCortos, registro.nextNumbers);
    registro.codigosCortos.insert(cod);

    asignomt.append();
    asignomt.setText("COD", cod);
    asignomt.setText("CODLARGO", codes.codLargo);
    asignomt.setText("NOMBRE", subject.name);
    asignomt.setBoolean("ESTAREA", false);
    asignomt.post();
    search.addedSubject(cod, codes.codLargo, subject.name);
    appendCorrespondence(asignomt2, search, cod, codes.codLargo, subject);
}

}  // namespace

void TraspasaMaterias(const seneca::School& school, const std::filesystem::path& qtemp,
                      const std::filesystem::path& programDirectory, SubjectRegistry& registro,
                      LookupStrategy strategy) {
    // Works out the subjects' names itself and hands over to the overload below.
    TraspasaMaterias(school, qtemp, programDirectory, registro, subjectNamesOf(school), strategy);
}

void TraspasaMaterias(const seneca::School& school, const std::filesystem::path& qtemp,
                      const std::filesystem::path& programDirectory, SubjectRegistry& registro,
                      const std::vector<SubjectName>& names, LookupStrategy strategy) {
    access::Table asignomt(qtemp, tempario::kAsignomt);
    access::Table asignomt2(qtemp, tempario::kAsignomt2);
    asignomt.recreate(tempario::asignomtFields());
    asignomt2.recreate(tempario::asignomt2Fields());
    const auto reference = loadReferenceTable(programDirectory);

    asignomt.open();
    asignomt2.open();
    CatalogueSearch search(asignomt, asignomt2, strategy);
    for (std::size_t index = 0; index < school.subjects.size(); ++index) {
        const seneca::Subject& read = school.subjects[index];
        // Names are paired with subjects by index, so `names` needs one entry per school subject
        // in the same order, as subjectNamesOf gives.
        const NamedSubject subject{names[index].name, read.xMateriaOmg.text,
                                   read.xOfertaMatriG.text};
        const auto known = reference.find(subject.name);
        const SubjectCodes codes =
            known == reference.end()
                ? buildSubjectCodes(subject.name, "", "")
                : buildSubjectCodes(subject.name, known->second.cod, known->second.codLargo);
        if (subject.name.empty() && codes.cod.empty()) {
            continue;  // no name and no reference code: nothing to build a subject from
        }
        if (isKnown(registro, subject.name, codes.codLargo)) {
            addKnownOffer(asignomt2, search, subject, codes.codLargo);
        } else {
            addNewSubject(asignomt, asignomt2, search, registro, subject, codes);
        }
    }
    asignomt.close();
    asignomt2.close();
}

}  // namespace quimbo::exporting
