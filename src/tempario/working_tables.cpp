/*
 * Gives the field layouts the export writes for each working table, and answers questions about
 * the set by name: which files belong to it, how wide a text field is, and whether a lesson's
 * hours differ from what the export writes. The layout functions build a fresh list on each call,
 * while textWidth reads them once into a cache on first use.
 */
#include "tempario/working_tables.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "text/case_folding.hpp"
#include "text/numbers.hpp"

namespace quimbo::tempario {

using access::floatField;
using access::integerField;
using access::logicalField;
using access::textField;

access::FieldDefinitions periodosFields() {
    return {textField("CURSOANNO", 4), textField("F_INICIO", 10), textField("F_FIN", 10)};
}

access::FieldDefinitions cursostFields() {
    return {textField("ABREV", 3), textField("TURNO", 1),  textField("NIVEL", 5),
            textField("CURSO", 3), textField("CLAVE", 10), textField("ESTUD", 80)};
}

access::FieldDefinitions asignomtFields() {
    return {textField("COD", 10), textField("CODLARGO", 10), textField("NOMBRE", 80),
            textField("CODTAREA", 10), logicalField("ESTAREA")};
}

access::FieldDefinitions asignomt2Fields() {
    return {textField("COD", 10),     textField("CODLARGO", 10),    textField("NOMBRE", 80),
            textField("MATERIA", 20), textField("OFERTAMATRI", 20), textField("CODTAREA", 10),
            logicalField("ESTAREA")};
}

access::FieldDefinitions proftFields() {
    return {textField("ABREV", 10), textField("NOMBRE", 80),     textField("DEPART", 40),
            integerField("DNI"),    textField("X_EMPLEADO", 10), textField("F_TOMAPOS", 10)};
}

access::FieldDefinitions aulatFields() {
    return {textField("ABREV", 10), textField("NOMBRE", 80), textField("EDIFICIO", 1),
            integerField("MAXALUM"), textField("DEPCENTRO", 10)};
}

access::FieldDefinitions grupostFields() {
    return {textField("ABREV", 10),      textField("TURNO", 1),    textField("NIVEL", 5),
            textField("CURSO", 3),       textField("GRUPO", 2),    textField("CLAVE", 10),
            textField("CLAVECURSO", 10), textField("DESCRIP", 80), textField("MARCO", 1)};
}

access::FieldDefinitions asigtFields() {
    return {textField("CASIG", 10),      textField("CPROF", 10), textField("CGRUP", 10),
            textField("CAULA", 10),      textField("TURNO", 1),  textField("NIVEL", 5),
            textField("CURSO", 3),       textField("GRUPO", 2),  floatField("HORAS"),
            textField("SESIONES", 20),   textField("NCONEX", 4), textField("CLAVE", 10),
            textField("CLAVECURSO", 10), textField("CTAREA", 10)};
}

access::FieldDefinitions diashorastFields() {
    return {textField("DIHO", 10),     textField("CODDIHO", 10),  textField("DIA", 20),
            textField("TEXTODIA", 20), textField("HORA", 8),      textField("TEXTOHOR", 15),
            textField("HORADESDE", 8), textField("HORAHASTA", 8), textField("MINUTOS", 8),
            textField("MARCO", 1),     textField("MARCOXML", 10)};
}

// A function-local static, built on the first call and the same vector afterwards, so callers may
// keep the reference. SOLUC is not among the nine.
const std::vector<std::string>& workingTableNames() {
    static const std::vector<std::string> names = {
        kPeriodos, kCursost, kAsignomt, kAsignomt2, kProft, kAulat, kGrupost, kAsigt, kDiashorast};
    return names;
}

// Appends ".DBF" as given, without folding case: "ASIGT" gives "ASIGT.DBF".
std::string dbfFileName(const char* table) {
    return std::string(table) + ".DBF";
}

// The file name is folded to capitals and compared with the capital table names. So "asigt.dbf"
// and "Asigt.Mdx" both match, while SOLUC's files do not, SOLUC not being in the list.
bool isWorkingTableFileName(const std::string& fileName) {
    const std::string wanted = text::foldCase(fileName);
    return std::any_of(workingTableNames().begin(), workingTableNames().end(),
                       [&](const std::string& table) {
                           return wanted == table + ".DBF" || wanted == table + ".MDX";
                       });
}

// Looks up the table, then the field, with transparent comparators, so the string_view is not
// copied. A numeric or logical field, such as PROFT's DNI, is absent from the map and throws like
// an unknown name. For example, textWidth(kProft, "NOMBRE") gives 80.
int textWidth(const char* table, std::string_view field) {
    // The text fields' widths of every working table, by table and field, read once from the
    // layouts: the warnings ask them for every name of a file.
    static const std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>>
        widths = [] {
            // Must stay in step with workingTableNames and the layout functions; a table left out
            // here makes every textWidth call for it throw.
            const std::pair<const char*, access::FieldDefinitions> layouts[] = {
                {kPeriodos, periodosFields()},    {kCursost, cursostFields()},
                {kAsignomt, asignomtFields()},    {kAsignomt2, asignomt2Fields()},
                {kProft, proftFields()},          {kAulat, aulatFields()},
                {kGrupost, grupostFields()},      {kAsigt, asigtFields()},
                {kDiashorast, diashorastFields()}};
            std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> all;
            for (const auto& [name, fields] : layouts) {
                for (const access::FieldDefinition& definition : fields) {
                    if (definition.type == access::FieldType::Text) {
                        all[name][definition.name] = definition.size;
                    }
                }
            }
            return all;
        }();
    const auto ofTable = widths.find(std::string_view(table));
    if (ofTable != widths.end()) {
        if (const auto width = ofTable->second.find(field); width != ofTable->second.end()) {
            return width->second;
        }
    }
    throw std::logic_error(std::string(table) + " no tiene el campo de texto " +
                           std::string(field));
}

// A HORAS that text::parseDecimal cannot read counts as changed. Otherwise the lesson counts as
// unchanged only when the hours equal 4 exactly and SESIONES is exactly "1111", with no padding.
bool hasOtherHoursThanExported(const std::string& horas, const std::string& sesiones) {
    const auto hours = text::parseDecimal(horas);
    return !hours || *hours != 4.0 || sesiones != "1111";
}

}  // namespace quimbo::tempario
