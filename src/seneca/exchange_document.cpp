#include "seneca/exchange_document.hpp"

#include "text/clipper.hpp"

namespace quimbo::seneca {

namespace {

const std::string kNothing;

}  // namespace

const std::string& Record::raw(std::size_t position) const {
    return position < datos_.size() ? datos_[position].text : kNothing;
}

std::string Record::value(std::size_t position) const {
    return text::AllTrim(raw(position));
}

const std::string& Record::nombreDato(std::size_t position) const {
    return position < datos_.size() ? datos_[position].nombreDato : kNothing;
}

RecordList recordsOf(const ExchangeDocument& document, const std::string& group) {
    if (group.empty()) {
        return topLevelGroups(document);
    }
    RecordList records;
    for (const Group& each : document.groups) {
        if (each.seq == group) {
            for (const Record& record : each.records) {
                records.add(record);
            }
        }
    }
    return records;
}

RecordList topLevelGroups(const ExchangeDocument& document) {
    RecordList groups;
    for (const Group& group : document.groups) {
        groups.add(group.values);
    }
    return groups;
}

bool hasDataBlock(const ExchangeDocument& document) {
    return !document.groups.empty();
}

bool isHorariosDocument(const ExchangeDocument& document) {
    if (document.rootModulo == "HORARIOS") {
        return true;
    }
    for (const Group& group : document.groups) {
        if (group.seq == "HORARIOS_REGULARES") {
            return true;
        }
    }
    return false;
}

}  // namespace quimbo::seneca
