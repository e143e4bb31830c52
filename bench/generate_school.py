#!/usr/bin/env python3
"""Writes a synthetic Séneca export file, in the shape of Séneca's own export for timetable
generators (tools/seneca_export.py), and its niveles.csv for the benchmark.

Scale 1 is about the largest real secondary school: 200 staff, 20 courses of 4 units each, 12
subjects offered per course, 15 activities, 60 rooms, two time frames (105221 and 105222) of 7 and
6 slots, without dates. Scale k multiplies staff, courses, units and rooms by k.

Usage: generate_school.py SCALE OUTPUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import seneca_export as se  # noqa: E402

SUBJECTS = ["Lengua Castellana y Literatura", "Matemáticas", "Geografía e Historia",
            "Primera Lengua Extranjera (Inglés)", "Educación Física", "Biología y Geología",
            "Física y Química", "Música", "Tecnología y Digitalización", "Religión Católica",
            "Atención Educativa", "Tutoría", "Latín", "Filosofía", "Economía",
            "Dibujo Técnico I", "Historia de España", "Taller de Radio", "Ajedrez",
            "Robótica Educativa", "Cultura Clásica", "Oratoria y Debate", "Teatro",
            "Proyecto Integrado"]
NAMES = ["José", "María", "Antonio", "Carmen", "Manuel", "Dolores", "Francisco", "Isabel",
         "Juan", "Ana", "Rafael", "Pilar", "Javier", "Lucía", "Miguel", "Rocío"]
SURNAMES = ["García", "Pérez", "Rodríguez", "Fernández", "López", "Martínez", "Sánchez",
            "Gómez", "Ruiz", "Jiménez", "Moreno", "Muñoz", "Álvarez", "Romero"]
LEVELS = ["ESO", "BCT", "BHC", "FPB", "CFGM", "CFGS", "EDSO", "ESPA"]
MORNING = "105221"
AFTERNOON = "105222"


def school(scale):
    courses = [("%d" % (23300 + c), "Curso %d de %s" % (c // len(LEVELS) + 1, LEVELS[c % len(LEVELS)]),
                LEVELS[c % len(LEVELS)], str(c // len(LEVELS) + 1)) for c in range(20 * scale)]
    subjects = [se.subject(key, 306451 + c * 12 + s, SUBJECTS[(c + s) % len(SUBJECTS)])
                for c, (key, _, _, _) in enumerate(courses) for s in range(12)]
    activities = [se.activity(1 + a, "Actividad %d" % a) for a in range(15)]
    staff = [se.teacher(127348110 + e, "01/09/2015", "Dpto %d" % (e % 16),
                        SURNAMES[e % len(SURNAMES)], SURNAMES[(e // 3) % len(SURNAMES)],
                        NAMES[e % len(NAMES)])
             for e in range(200 * scale)]
    rooms = [se.room(1048871 + r, "Aula %d" % r) for r in range(60 * scale)]
    units = [se.unit(2291501 + c * 4 + u, "%s %s" % (name, "ABCD"[u]), key)
             for c, (key, name, _, _) in enumerate(courses) for u in range(4)]
    frames = [se.frame(MORNING, "Mañana"), se.frame(AFTERNOON, "Tarde")]
    slots = [se.slot(448801 + i, "%dª" % (i + 1), 480 + 60 * i, 540 + 60 * i, MORNING)
             for i in range(7)]
    slots += [se.slot(448811 + i, "%dª tarde" % (i + 1), 960 + 60 * i, 1020 + 60 * i, AFTERNOON)
              for i in range(6)]
    xml = se.document({
        "ANNO_ACADEMICO": ("2026", "15/09/2026", "22/06/2027"),
        "CURSOS_DEL_CENTRO": [se.course(k, n) for k, n, _, _ in courses],
        "MATERIAS": subjects, "ACTIVIDADES": activities, "DEPENDENCIAS": rooms,
        "JORNADAS_ESCOLARES": frames, "TRAMOS_HORARIOS": slots, "UNIDADES": units,
        "EMPLEADOS": staff})
    levels = "CLAVE;NIVEL;CURSO\n" + "".join("%s;%s;%s\n" % (k, l, g) for k, _, l, g in courses)
    return xml, levels


def main():
    scale = int(sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    xml, levels = school(scale)
    with open(os.path.join(out, "centro.xml"), "w", encoding="iso-8859-1") as f:
        f.write(xml)
    with open(os.path.join(out, "niveles.csv"), "w", encoding="utf-8") as f:
        f.write(levels)


if __name__ == "__main__":
    main()
