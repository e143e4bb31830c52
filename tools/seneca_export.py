"""Writes files in the shape of Séneca's export for timetable generators, as the sample school,
the benchmark's schools and the tests' generated schools use it.

The envelope is Séneca's own: the root `SERVICIO modulo="HORARIOS" tipo="E"`, one BLOQUE_DATOS,
the year as a group of its own values, then CURSOS_DEL_CENTRO, MATERIAS, ACTIVIDADES,
DEPENDENCIAS, JORNADAS_ESCOLARES, TRAMOS_HORARIOS, UNIDADES and EMPLEADOS, each with `registros`
and each record with a `seq` of its own (CURSO_1, MATERIA_1 ...).
"""
from xml.sax.saxutils import escape, quoteattr

# Each group's `seq` and the name Séneca gives each of its records.
RECORD_NAMES = {
    "CURSOS_DEL_CENTRO": "CURSO",
    "MATERIAS": "MATERIA",
    "ACTIVIDADES": "ACTIVIDAD",
    "DEPENDENCIAS": "DEPENDENCIA",
    "JORNADAS_ESCOLARES": "JORNADA",
    "TRAMOS_HORARIOS": "TRAMO",
    "UNIDADES": "UNIDAD_CURSO",
    "EMPLEADOS": "PROFESOR",
}


def dato(name, value):
    return "<dato nombre_dato=%s>%s</dato>" % (quoteattr(name), escape(str(value)))


def group(seq, records):
    """A top-level group: `records` are lists of (nombre_dato, value) pairs."""
    name = RECORD_NAMES[seq]
    lines = ['<grupo_datos seq="%s" registros="%d">' % (seq, len(records))]
    for n, pairs in enumerate(records, start=1):
        lines.append('<grupo_datos seq="%s_%d">%s</grupo_datos>' %
                     (name, n, "".join(dato(k, v) for k, v in pairs)))
    lines.append("</grupo_datos>")
    return "\n".join(lines)


def year(c_anno, start, end):
    return ('<grupo_datos seq="ANNO_ACADEMICO">' + dato("C_ANNO", c_anno) +
            dato("F_INIHORREG", start) + dato("F_FINHORREG", end) + "</grupo_datos>")


def document(school, fecha="03/09/2026 09:41:27"):
    """The whole file. `school` maps each group name to its records, and "ANNO_ACADEMICO" to
    (year, start, end)."""
    blocks = [year(*school["ANNO_ACADEMICO"])]
    blocks += [group(seq, school[seq]) for seq in RECORD_NAMES]
    return ('<?xml version="1.0" encoding="ISO-8859-1"?>\n'
            '<SERVICIO modulo="HORARIOS" tipo="E" autor="SENECA" fecha="%s">\n'
            "<BLOQUE_DATOS>\n%s\n</BLOQUE_DATOS>\n</SERVICIO>\n" % (fecha, "\n".join(blocks)))


def course(key, name):
    return [("X_OFERTAMATRIG", key), ("D_OFERTAMATRIG", name)]


def subject(offer, key, name):
    return [("X_OFERTAMATRIG", offer), ("D_MATERIAC", name), ("X_MATERIAOMG", key)]


def activity(key, name, regular="S", needs_unit="N", needs_subject="N"):
    return [("L_REGULAR", regular), ("X_ACTIVIDAD", key), ("D_ACTIVIDAD", name),
            ("L_REQUNIDAD", needs_unit), ("L_REQMATERIA", needs_subject)]


def room(key, name):
    return [("X_DEPENDENCIA", key), ("D_DEPENDENCIA", name)]


def frame(key, name):
    return [("X_PLAJORESCCEN", key), ("C_NOMBRE", name)]


def slot(key, name, start, end, frame_key):
    return [("X_TRAMO", key), ("T_HORCEN", name), ("N_INICIO", start), ("N_FIN", end),
            ("X_PLAJORESCCEN", frame_key)]


def unit(key, name, offer):
    return [("X_UNIDAD", key), ("T_NOMBRE", name), ("X_OFERTAMATRIG", offer)]


def teacher(key, tomapos, post, surname1, surname2, name):
    return [("X_EMPLEADO", key), ("F_TOMAPOS", tomapos), ("D_PUESTO", post),
            ("T_APELLIDO1", surname1), ("T_APELLIDO2", surname2), ("T_NOMBRE", name)]
