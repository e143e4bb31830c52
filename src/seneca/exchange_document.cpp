#include "seneca/exchange_document.hpp"

#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::seneca {

std::string recordsPath(const std::string& group) {
    if (group.empty()) {
        return "/SERVICIO/BLOQUE_DATOS/grupo_datos";
    }
    return "/SERVICIO/BLOQUE_DATOS/grupo_datos[@seq=\"" + group + "\"]/grupo_datos";
}

Record::Record(access::XmlNode node) : datos_(node.childElements("dato")) {}

std::string Record::raw(std::size_t position) const {
    if (position >= datos_.size()) {
        return {};
    }
    return text::utf8ToCp1252(datos_[position].text());
}

std::string Record::value(std::size_t position) const {
    return text::AllTrim(raw(position));
}

std::string Record::nombreDato(std::size_t position) const {
    return position < datos_.size() ? datos_[position].attribute("nombre_dato") : std::string();
}

std::vector<Record> recordsOf(const access::XmlDocument& document, const std::string& group) {
    std::vector<Record> records;
    for (const access::XmlNode& node : document.selectNodes(recordsPath(group))) {
        records.emplace_back(node);
    }
    return records;
}

std::vector<Record> topLevelGroups(const access::XmlDocument& document) {
    return recordsOf(document, "");
}

bool hasDataBlock(const access::XmlDocument& document) {
    return !document.selectNodes("/SERVICIO/BLOQUE_DATOS/grupo_datos").empty();
}

bool isHorariosDocument(const access::XmlDocument& document) {
    return document.documentElement().attribute("modulo") == "HORARIOS" ||
           document
               .selectSingleNode("/SERVICIO/BLOQUE_DATOS/grupo_datos[@seq=\"HORARIOS_REGULARES\"]")
               .valid();
}

}  // namespace quimbo::seneca
