#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "timetable/escribe_horarios_regulares.hpp"
#include "timetable/timetable_lookups.hpp"

namespace quimbo::horario {

// One placed lesson of a teacher's week as the HORARIOS file will hold it. Texts Windows-1252,
// except `motivos` (UTF-8).
struct Clase {
    int dia = 0;   // SOLUC's DIA as the export reads it
    int hora = 0;  // SOLUC's HORA as the export reads it
    std::string marco;
    std::string asig;
    std::string codGrupo;
    std::string aula;
    std::string nombreAsig;  // the subject's or activity's name in ASIGNOMT, else its code
    std::string nombreAula;  // the room's name in AULAT, else its code
    std::string xTramo;
    std::string xUnidad;
    std::string xOferta;
    std::string xMateria;
    std::string xActividad;
    std::vector<std::string> motivos;  // why a key will be empty, in plain words; none if complete
};

struct ProfesorRevisado {
    std::string abrev;
    std::string nombre;
    std::vector<Clase> clases;  // none kept when the review hands each week on as it goes
    int sinColocar = 0;         // rows of day 0, which Tempario left out of the timetable
};

// One slot of a time frame, as DIASHORAST holds it (Windows-1252): the rows of the week.
struct Franja {
    std::string marco;     // DIASHORAST's MARCO: "0" the first chosen frame, "1" the second
    int hora = 0;          // the slot's number within its frame
    std::string nombre;    // TEXTOHOR
    std::string desde;     // HORADESDE
    std::string hasta;     // HORAHASTA
    std::string marcoXml;  // the frame's code in the Séneca file
};

// A finding about one lesson or one teacher, in plain Spanish (UTF-8).
struct Hallazgo {
    std::string profesor;  // abbreviation and name, or the abbreviation of a lost lesson
    std::string dia;       // the weekday's name, empty when none applies
    std::string hora;      // the slot's name and times, empty when none applies
    std::string detalle;
};

// What the HORARIOS file will lose or leave empty, computed with the same look-ups as the export.
// Lessons that Tempario left out of the timetable (SOLUC rows of day 0) of one teacher, subject
// and unit (UTF-8).
struct SinColocar {
    std::string profesor;
    std::string asignatura;  // the subject's or activity's name, else its code
    std::string unidad;
    int clases = 0;
};

// Identical findings with one cause: the cause in plain words, how many lessons it empties a key
// of, and what to do about it (UTF-8).
struct CausaComun {
    std::string causa;
    int clases = 0;
    std::string consejo;
};

// The academic year and the moment a review page was made, shown at its top (UTF-8).
struct Portada {
    std::string curso;  // "2026/2027"; empty when unknown
    std::string fecha;  // the local date and time the page was made
};

struct Revision {
    std::vector<ProfesorRevisado> profesores;    // in PROFT order
    std::vector<Franja> franjas;                 // by frame, then by slot number
    std::map<std::string, int> filasPerdidas;    // SOLUC PROF without a PROFT teacher
    std::vector<Hallazgo> errores;               // what stops the export itself, in its words
    std::vector<Hallazgo> clavesVacias;          // activities with an empty key, and why
    std::vector<Hallazgo> posicionesImposibles;  // DIA/HORA off the week
    std::vector<Hallazgo> coincidencias;         // a teacher twice in one slot
    std::vector<Hallazgo> sinHorario;            // PROFT teachers with no placed row
    int actividadesEscritas = 0;
    int actividadesCompletas = 0;
    int filasSinColocar = 0;             // SOLUC rows of day 0 of PROFT's teachers
    std::vector<SinColocar> sinColocar;  // the same rows by teacher, subject and unit

    int actividadesConClaveVacia() const { return actividadesEscritas - actividadesCompletas; }
    int filasPerdidasEnTotal() const;
    bool sinHallazgos() const;
    // The findings of `clavesVacias` that share a cause, one per cause, in order of first finding.
    std::vector<CausaComun> causasDeClavesVacias() const;
};

// Reads the open tables; never raises for a row the export itself would stop at, it reports it
// among `errores` with the very message that stops the export.
// With AULAT, rooms are shown by their names.
Revision revisarHorarios(TablasHorario& tablas, access::Table* aulat = nullptr);
// The same with the look-ups that the timetable export has just used (and already built).
Revision revisarHorarios(TablasHorario& tablas, TimetableLookups& lookups, access::Table* aulat);

// Receives each teacher's week, lessons included, as soon as the review has gone through it,
// with the slots of every frame.
using CadaSemana = std::function<void(const ProfesorRevisado&, const std::vector<Franja>&)>;
// The same review in one pass that hands each teacher's week on and keeps no lesson: the
// teachers of `profesores` come without their `clases`, everything else is as above. Memory
// holds one teacher's week at a time, whatever the size of the school.
Revision revisarHorarios(TablasHorario& tablas, TimetableLookups& lookups, access::Table* aulat,
                         const CadaSemana& cadaSemana);

// The Spanish name of a weekday 1 to 7 ("lunes"), else "día N".
std::string nombreDelDia(int dia);

// "1ª hora (08:00–09:00)": a slot's name and times; "3ª hora" for a slot that DIASHORAST lacks.
std::string etiquetaDeFranja(const Franja& franja);

// The review as plain Spanish text, for the batch tool.
std::string revisionComoTexto(const Revision& revision);

// The review as a self-contained HTML page: summary, findings, and each teacher's week.
std::string revisionComoHtml(const Revision& revision, const std::string& titulo,
                             const Portada& portada = {});

// The same page in its three parts, so that it can be written as the review goes: everything
// before the teachers' weeks (which needs no lesson of `revision`), one teacher's week, and the
// end. The page is the first, each teacher's week in PROFT order, and the last.
std::string revisionHtmlInicio(const Revision& revision, const std::string& titulo,
                               const Portada& portada = {});
std::string semanaHtml(const ProfesorRevisado& profesor, const std::vector<Franja>& franjas);
std::string revisionHtmlFinal();

}  // namespace quimbo::horario
