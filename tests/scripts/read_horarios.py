#!/usr/bin/env python3
"""Reads a HORARIOS file the way the programs that import timetables into Séneca read it: by
position, trusting each group's `registros`, and checks every key it carries against the Séneca
export it was made from.

Usage: read_horarios.py HORARIOS_FILE SENECA_FILE
Prints one JSON object: the teachers and activities read, the keys of each teacher group in order
(X_EMPLEADO, F_TOMAPOS), and every problem found, one sentence each. A key may be empty only where
Séneca does without it: the room, and the unit, course and subject of an activity that Séneca's
catalogue (its L_REQUNIDAD and L_REQMATERIA) does not require them of.
"""
import json
import sys
import xml.etree.ElementTree as ET

ACTIVITY = ["N_DIASEMANA", "X_TRAMO", "X_DEPENDENCIA", "X_UNIDAD", "X_OFERTAMATRIG",
            "X_MATERIAOMG", "F_INICIO", "F_FIN", "N_HORINI", "N_HORFIN", "X_ACTIVIDAD"]
# Which group of the Séneca export holds each key, and its position in the group's records.
KEYS = {"X_TRAMO": ("TRAMOS_HORARIOS", 0), "X_DEPENDENCIA": ("DEPENDENCIAS", 0),
        "X_UNIDAD": ("UNIDADES", 0), "X_OFERTAMATRIG": ("CURSOS_DEL_CENTRO", 0),
        "X_MATERIAOMG": ("MATERIAS", None), "X_ACTIVIDAD": ("ACTIVIDADES", 1)}


def export_keys(seneca):
    block = ET.parse(seneca).getroot().find("BLOQUE_DATOS")
    keys = {group: set() for group, _ in KEYS.values()}
    posts = set()
    needs = {}  # activity key -> (needs a unit, needs a subject)
    for group in block.findall("grupo_datos"):
        seq = group.get("seq")
        for record in group.findall("grupo_datos"):
            values = [(d.get("nombre_dato"), (d.text or "").strip()) for d in record.findall("dato")]
            if seq == "ACTIVIDADES" and len(values) >= 5:
                needs[values[1][1]] = (values[3][1] == "S", values[4][1] == "S")
            if seq == "MATERIAS":
                keys[seq].update(v for n, v in values if n == "X_MATERIAOMG")
            elif seq == "EMPLEADOS" and len(values) > 1:
                posts.add((values[0][1], values[1][1]))
            elif seq in keys:
                position = [p for g, p in KEYS.values() if g == seq][0]
                if len(values) > position:
                    keys[seq].add(values[position][1])
    return keys, posts, needs


def values_of(group):
    return [(d.get("nombre_dato"), d.text or "") for d in group if d.tag == "dato"]


def main():
    horarios, seneca = sys.argv[1], sys.argv[2]
    keys, posts, needs = export_keys(seneca)
    problems = []
    root = ET.parse(horarios).getroot()
    if (root.tag, root.get("modulo"), root.get("tipo")) != ("SERVICIO", "HORARIOS", "I"):
        problems.append("la raíz no es SERVICIO modulo=HORARIOS tipo=I")
    groups = root.find("BLOQUE_DATOS").findall("grupo_datos")
    if [g.get("seq") for g in groups] != ["ANNO_ACADEMICO", "HORARIOS_REGULARES"]:
        problems.append("BLOQUE_DATOS no tiene ANNO_ACADEMICO y HORARIOS_REGULARES")
    regulares = groups[-1]
    teachers = list(regulares)
    if int(regulares.get("registros", "-1")) != len(teachers):
        problems.append("HORARIOS_REGULARES dice %s registros y tiene %d" %
                        (regulares.get("registros"), len(teachers)))
    read_posts = []
    activities = 0
    for number, teacher in enumerate(teachers, start=1):
        where = "profesor %d" % number
        if teacher.get("seq") != "HORARIO_REGULAR_PROFESOR_%d" % number:
            problems.append("%s: seq %s" % (where, teacher.get("seq")))
        head = [(c.tag, c.get("nombre_dato")) for c in list(teacher)[:2]]
        if head != [("dato", "X_EMPLEADO"), ("dato", "F_TOMAPOS")]:
            problems.append("%s: no empieza por X_EMPLEADO y F_TOMAPOS" % where)
        post = tuple(v for _, v in values_of(teacher)[:2])
        read_posts.append(list(post))
        if post not in posts:
            problems.append("%s: %s no es un empleado del archivo de Séneca" % (where, post))
        groups = [c for c in teacher if c.tag == "grupo_datos"]
        if int(teacher.get("registros", "-1")) != len(groups):
            problems.append("%s: dice %s registros y tiene %d actividades" %
                            (where, teacher.get("registros"), len(groups)))
        for n, activity in enumerate(groups, start=1):
            activities += 1
            at = "%s, actividad %d" % (where, n)
            if activity.get("seq") != "ACTIVIDAD_%d" % n:
                problems.append("%s: seq %s" % (at, activity.get("seq")))
            values = values_of(activity)
            if [name for name, _ in values] != ACTIVITY:
                problems.append("%s: valores en otro orden: %s" % (at, [n for n, _ in values]))
                continue
            value = dict(values)
            unit, subject = needs.get(value["X_ACTIVIDAD"], (False, False))
            may_be_empty = {"X_DEPENDENCIA": True, "X_UNIDAD": not unit,
                            "X_OFERTAMATRIG": not unit, "X_MATERIAOMG": not subject}
            for name, (group, _) in KEYS.items():
                if value[name] == "" and may_be_empty.get(name, False):
                    continue
                if value[name] not in keys[group]:
                    problems.append("%s: %s «%s» no está en %s" % (at, name, value[name], group))
            if not value["F_INICIO"] or not value["F_FIN"]:
                problems.append("%s: sin F_INICIO o F_FIN" % at)
            if value["N_DIASEMANA"] not in "1234567" or \
                    not 0 <= int(value["N_HORINI"]) < int(value["N_HORFIN"]) <= 1440:
                problems.append("%s: día u horas imposibles" % at)
    print(json.dumps({"teachers": len(teachers), "activities": activities, "posts": read_posts,
                      "problems": problems[:20]}, ensure_ascii=False))


if __name__ == "__main__":
    main()
