/*
 * Reads the timetable frames (JORNADAS_ESCOLARES) and their slots (TRAMOS_HORARIOS) out of a
 * Séneca document, and judges the user's choice of frames. A choice is accepted with one or two
 * codes and is packed into one fixed-width text.
 */
#include "export/marcos_horarios.hpp"

#include "seneca/exchange_document.hpp"
#include "text/clipper.hpp"

namespace quimbo::exporting {

// Each frame keeps the first four raw values of its record, in the file's order.
std::vector<MarcoHorario> marcosDelDocumento(const access::XmlDocument& document) {
    std::vector<MarcoHorario> marcos;
    for (const seneca::Record& record : seneca::recordsOf(document, seneca::kJornadasEscolares)) {
        marcos.push_back({record.raw(0), record.raw(1), record.raw(2), record.raw(3)});
    }
    return marcos;
}

std::vector<std::string> tramosDelMarco(const access::XmlDocument& document,
                                        const std::string& codigo) {
    std::vector<std::string> tramos;
    for (const seneca::Record& record : seneca::recordsOf(document, seneca::kTramosHorarios)) {
        // A slot belongs to the frame when its fifth raw value equals the code exactly, untrimmed;
        // only its second value is kept.
        if (record.raw(4) == codigo) {
            tramos.push_back(record.raw(1));
        }
    }
    return tramos;
}

SeleccionMarcos juzgarSeleccion(const std::vector<std::string>& codigosSeleccionados) {
    SeleccionMarcos seleccion;
    seleccion.correcta = true;
    if (codigosSeleccionados.size() > 2) {
        seleccion.mensaje = kDemasiadosMarcos;
        seleccion.correcta = false;
    } else if (codigosSeleccionados.empty()) {
        seleccion.mensaje = kNingunMarco;
        seleccion.correcta = false;
    }
    // Codes are packed even when the choice is refused, each cut or padded to ten characters: "M"
    // and "TARDE" give "M" plus nine spaces, then "TARDE" plus five, 20 characters in all.
    for (const std::string& codigo : codigosSeleccionados) {
        seleccion.marcosSeleccionados += text::Left(text::Left(codigo, 10) + "          ", 10);
    }
    return seleccion;
}

}  // namespace quimbo::exporting
