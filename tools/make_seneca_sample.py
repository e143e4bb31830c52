#!/usr/bin/env python3
"""Writes the bundled sample school in the shape of Séneca's own export for timetable generators:
an invented secondary school, IES Las Norias (ESO and Bachillerato, 79 staff records, 27 unit
records, two time frames without dates), as examples/ies_las_norias.xml (ISO-8859-1), and the
answers for its courses as examples/niveles_las_norias.csv.

Séneca's shape: numeric keys of Séneca's lengths, a `seq` on every record, five values to an
activity and a catalogue of about a hundred of them, staff surname first, one teacher with two
posts, a mixed unit given once for each of its two courses, time frames with key and name only.

Usage: make_seneca_sample.py OUTPUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import seneca_export as se  # noqa: E402

ESO = "Educación Secundaria Obligatoria"
COURSES = [
    # key, name, level, grade
    ("23301", "1º de " + ESO, "ESO", "1"),
    ("23302", "2º de " + ESO, "ESO", "2"),
    ("23303", "3º de " + ESO, "ESO", "3"),
    ("23304", "4º de " + ESO, "ESO", "4"),
    ("123410", "1º de Bachillerato (Ciencias y Tecnología)", "BCT", "1"),
    ("123411", "1º de Bachillerato (Humanidades y Ciencias Sociales)", "BHC", "1"),
    ("123420", "2º de Bachillerato (Ciencias y Tecnología)", "BCT", "2"),
    ("123421", "2º de Bachillerato (Humanidades y Ciencias Sociales)", "BHC", "2"),
]

ESO_ALL = ["Lengua Castellana y Literatura", "Matemáticas", "Geografía e Historia",
           "Primera Lengua Extranjera (Inglés)", "Educación Física", "Religión Católica",
           "Atención Educativa", "Tutoría", "Segunda Lengua Extranjera (Francés)"]
SUBJECTS = {
    "23301": ESO_ALL + ["Biología y Geología", "Música", "Educación Plástica, Visual y Audiovisual",
                        "Computación y Robótica", "Refuerzo de la Competencia Lingüística",
                        "Refuerzo de Matemáticas"],
    "23302": ESO_ALL + ["Física y Química", "Música", "Educación Plástica, Visual y Audiovisual",
                        "Tecnología y Digitalización", "Computación y Robótica"],
    "23303": ESO_ALL + ["Biología y Geología", "Física y Química", "Tecnología y Digitalización",
                        "Educación en Valores Cívicos y Éticos", "Cultura Clásica",
                        "Educación Plástica, Visual y Audiovisual"],
    "23304": [s for s in ESO_ALL if s != "Matemáticas"] +
             ["Matemáticas A", "Matemáticas B", "Biología y Geología", "Física y Química", "Latín",
              "Economía y Emprendimiento", "Digitalización", "Tecnología", "Expresión Artística"],
    "123410": ["Lengua Castellana y Literatura I", "Primera Lengua Extranjera I (Inglés)",
               "Filosofía", "Educación Física", "Matemáticas I", "Física y Química",
               "Biología, Geología y Ciencias Ambientales", "Dibujo Técnico I",
               "Tecnología e Ingeniería I", "Anatomía Aplicada", "Religión Católica",
               "Segunda Lengua Extranjera I (Francés)"],
    "123411": ["Lengua Castellana y Literatura I", "Primera Lengua Extranjera I (Inglés)",
               "Filosofía", "Educación Física", "Matemáticas Aplicadas a las Ciencias Sociales I",
               "Latín I", "Griego I", "Historia del Mundo Contemporáneo", "Economía",
               "Literatura Universal", "Religión Católica",
               "Segunda Lengua Extranjera I (Francés)"],
    "123420": ["Lengua Castellana y Literatura II", "Primera Lengua Extranjera II (Inglés)",
               "Historia de España", "Historia de la Filosofía", "Matemáticas II", "Física",
               "Química", "Biología", "Dibujo Técnico II", "Tecnología e Ingeniería II",
               "Geología y Ciencias Ambientales", "Psicología"],
    "123421": ["Lengua Castellana y Literatura II", "Primera Lengua Extranjera II (Inglés)",
               "Historia de España", "Historia de la Filosofía",
               "Matemáticas Aplicadas a las Ciencias Sociales II", "Latín II", "Griego II",
               "Geografía", "Historia del Arte", "Empresa y Diseño de Modelos de Negocio",
               "Psicología", "Fundamentos de Administración y Gestión"],
}

# Units: key (7 digits), name, course keys. The mixed unit 1º BACH C is given once per course.
UNITS = ([("%d" % (2291501 + n), "%dº ESO %s" % (g, "ABCDE"[u]), ["2330%d" % g])
          for n, (g, u) in enumerate([(g, u) for g, count in ((1, 5), (2, 5), (3, 4), (4, 4))
                                      for u in range(count)])] +
         [("2291519", "1º BACH A", ["123410"]), ("2291520", "1º BACH B", ["123410"]),
          ("2291521", "1º BACH C", ["123410", "123411"]), ("2291522", "1º BACH D", ["123411"]),
          ("2291523", "2º BACH A", ["123420"]), ("2291524", "2º BACH B", ["123420"]),
          ("2291525", "2º BACH C", ["123421"]), ("2291526", "2º BACH D", ["123421"])])

# Séneca's catalogue of activities (about a hundred): (key, name, regular, needs unit,
# needs subject). Teaching itself comes first, as in Séneca.
ACTIVITIES = [
    (1, "Docencia", "S", "S", "S"), (2, "Guardia", "S", "N", "N"),
    (3, "Guardia de Recreo", "S", "N", "N"), (4, "Reunión de Departamento", "S", "N", "N"),
    (5, "Reunión de Equipo Educativo", "S", "S", "N"), (6, "Reunión de Área", "S", "N", "N"),
    (7, "Reunión de Equipo Técnico de Coordinación Pedagógica", "S", "N", "N"),
    (8, "Tutoría de atención personalizada del alumnado y su familia", "S", "S", "N"),
    (9, "Tutoría de atención a familias", "S", "S", "N"),
    (10, "Tareas administrativas de la tutoría", "S", "S", "N"),
    (11, "Horario de dedicación para las funciones de Dirección", "S", "N", "N"),
    (12, "Horario de dedicación para las funciones de Jefatura de Estudios", "S", "N", "N"),
    (13, "Horario de dedicación para las funciones de Secretaría", "S", "N", "N"),
    (14, "Horario de dedicación para la Jefatura de Departamento", "S", "N", "N"),
    (15, "Horario de dedicación para la Coordinación de Área", "S", "N", "N"),
    (16, "Organización y funcionamiento de la biblioteca escolar", "S", "N", "N"),
    (17, "Servicio de guardia en biblioteca", "S", "N", "N"),
    (18, "Programación de actividades educativas", "S", "N", "N"),
    (19, "Actividades de orientación académica y profesional", "S", "N", "N"),
    (20, "Atención al alumnado con necesidades específicas de apoyo educativo", "S", "S", "N"),
    (21, "Apoyo al alumnado con necesidades educativas especiales", "S", "S", "S"),
    (22, "Apoyo en grupos ordinarios", "S", "S", "S"), (23, "Desdobles", "S", "S", "S"),
    (24, "Refuerzo educativo", "S", "S", "S"),
    (25, "Programa de Refuerzo del Aprendizaje", "S", "S", "S"),
    (26, "Programa de Profundización", "S", "S", "S"),
    (27, "Actividades extraescolares y complementarias", "S", "N", "N"),
    (28, "Organización y coordinación de actividades extraescolares", "S", "N", "N"),
    (29, "Mantenimiento de laboratorio", "S", "N", "N"),
    (30, "Mantenimiento de talleres", "S", "N", "N"),
    (31, "Mantenimiento del aula de informática", "S", "N", "N"),
    (32, "Coordinación de las Tecnologías de la Información y la Comunicación", "S", "N", "N"),
    (33, "Coordinación del Plan de Igualdad de Género en Educación", "S", "N", "N"),
    (34, "Coordinación del Plan de Salud Laboral y Prevención de Riesgos Laborales", "S", "N",
     "N"),
    (35, "Coordinación del Plan de Convivencia", "S", "N", "N"),
    (36, "Coordinación del Programa Escuela: Espacio de Paz", "S", "N", "N"),
    (37, "Coordinación del Plan de Lectura y Bibliotecas", "S", "N", "N"),
    (38, "Coordinación del Programa de Bilingüismo", "S", "N", "N"),
    (39, "Coordinación del Plan de Transformación Digital Educativa", "S", "N", "N"),
    (40, "Coordinación del Programa Aldea", "S", "N", "N"),
    (41, "Coordinación del Programa Forma Joven", "S", "N", "N"),
    (42, "Coordinación del Programa Creciendo en Salud", "S", "N", "N"),
    (43, "Coordinación del Programa Innicia", "S", "N", "N"),
    (44, "Coordinación del Programa ComunicA", "S", "N", "N"),
    (45, "Coordinación del Programa Vivir y Sentir el Patrimonio", "S", "N", "N"),
    (46, "Coordinación del Programa STEAM", "S", "N", "N"),
    (47, "Coordinación de Erasmus+", "S", "N", "N"),
    (48, "Coordinación del Plan de Autoprotección", "S", "N", "N"),
    (49, "Coordinación del Programa de Acompañamiento Escolar", "S", "N", "N"),
    (50, "Coordinación de Bienestar y Protección de la Infancia", "S", "N", "N"),
    (51, "Coordinación de Formación, Evaluación e Innovación Educativa", "S", "N", "N"),
    (52, "Coordinación de Prácticas del Máster de Profesorado", "S", "N", "N"),
    (53, "Tutoría del alumnado en prácticas del Máster de Profesorado", "S", "N", "N"),
    (54, "Tutoría de profesorado en prácticas", "S", "N", "N"),
    (55, "Auxiliar de conversación: coordinación", "S", "N", "N"),
    (56, "Programa de Gratuidad de Libros de Texto", "S", "N", "N"),
    (57, "Asistencia a reuniones del Consejo Escolar", "N", "N", "N"),
    (58, "Asistencia a reuniones del Claustro", "N", "N", "N"),
    (59, "Asistencia a sesiones de evaluación", "N", "S", "N"),
    (60, "Actividades de formación permanente", "N", "N", "N"),
    (61, "Organización de la Feria de la Ciencia", "N", "N", "N"),
    (62, "Cumplimentación de documentos académicos", "N", "N", "N"),
    (63, "Elaboración de materiales curriculares", "N", "N", "N"),
    (64, "Servicio de guardia en el aula de convivencia", "S", "N", "N"),
    (65, "Aula de convivencia", "S", "N", "N"),
    (66, "Atención al Aula Temporal de Adaptación Lingüística", "S", "S", "N"),
    (67, "Atención educativa domiciliaria", "S", "S", "S"),
    (68, "Acompañamiento en el transporte escolar", "S", "N", "N"),
    (69, "Vigilancia del comedor escolar", "S", "N", "N"),
    (70, "Actividades del Plan de Apertura de Centros", "S", "N", "N"),
    (71, "Actividades del Programa de Refuerzo, Orientación y Apoyo", "S", "N", "N"),
    (72, "Reducción por mayor de 55 años", "S", "N", "N"),
    (73, "Reducción por cargo sindical", "S", "N", "N"),
    (74, "Reducción por lactancia", "S", "N", "N"),
    (75, "Reducción por guarda legal", "S", "N", "N"),
    (76, "Reducción por coordinación de proyecto de investigación", "S", "N", "N"),
    (77, "Representante del Centro del Profesorado", "S", "N", "N"),
    (78, "Coordinación de la evaluación de diagnóstico", "S", "N", "N"),
    (79, "Coordinación de Educación Vial", "S", "N", "N"),
    (80, "Coordinación de la Red Andaluza Escuela: Espacio de Paz", "S", "N", "N"),
    (81, "Coordinación de Ecoescuelas", "S", "N", "N"),
    (82, "Coordinación de Deporte en la Escuela", "S", "N", "N"),
    (83, "Coordinación del Plan de Éxito Educativo", "S", "N", "N"),
    (84, "Coordinación de Proyectos Lingüísticos de Centro", "S", "N", "N"),
    (85, "Coordinación de Prácticum de Grado", "S", "N", "N"),
    (86, "Coordinación de Programas Europeos", "S", "N", "N"),
    (87, "Coordinación de PROA+", "S", "N", "N"),
    (88, "Coordinación del Programa de Unidades de Acompañamiento", "S", "N", "N"),
    (89, "Orientación: atención individualizada al alumnado", "S", "N", "N"),
    (90, "Orientación: atención a familias", "S", "N", "N"),
    (91, "Orientación: evaluación psicopedagógica", "S", "N", "N"),
    (92, "Orientación: reuniones con tutores y tutoras", "S", "N", "N"),
    (93, "Orientación: coordinación con servicios externos", "S", "N", "N"),
    (94, "Pedagogía Terapéutica: atención al alumnado", "S", "S", "N"),
    (95, "Audición y Lenguaje: atención al alumnado", "S", "S", "N"),
    (96, "Actividades de la Mediación Escolar", "S", "N", "N"),
    (97, "Horario no regular: otras actividades", "N", "N", "N"),
    (98, "Atención al alumnado en horario de recreo", "S", "N", "N"),
    (99, "Prevención del absentismo escolar", "S", "N", "N"),
    (100, "Coordinación del Plan de Compensación Educativa", "S", "N", "N"),
]

# Departments and the posts Séneca gives their teachers, each with how many teachers hold it.
POSTS = [
    ("Lengua Castellana y Literatura P.E.S.", 9), ("Matemáticas P.E.S.", 9),
    ("Geografía e Historia P.E.S.", 7), ("Inglés P.E.S.", 8), ("Francés P.E.S.", 3),
    ("Biología y Geología P.E.S.", 5), ("Física y Química P.E.S.", 5),
    ("Educación Física P.E.S.", 4), ("Tecnología P.E.S.", 4), ("Música P.E.S.", 2),
    ("Dibujo P.E.S.", 3), ("Filosofía P.E.S.", 3), ("Latín P.E.S.", 1), ("Griego P.E.S.", 1),
    ("Economía P.E.S.", 2), ("Religión Católica (Enseñanza Secundaria)", 2),
    ("Orientación Educativa P.E.S.", 2), ("Pedagogía Terapéutica", 2),
    ("Audición y Lenguaje", 1), ("Informática P.E.S.", 1),
]

NAMES = ["María del Carmen", "José Antonio", "Ana María", "Francisco Javier", "Rocío", "Manuel",
         "Inmaculada", "Juan Carlos", "Dolores", "Antonio", "Encarnación", "Rafael", "Isabel",
         "Miguel Ángel", "Pilar", "Jesús", "Lucía", "Fernando", "Concepción", "Alejandro",
         "Macarena", "Pedro", "Esperanza", "Jorge", "Montserrat", "Álvaro", "Begoña", "Íñigo",
         "Nuria", "Sergio", "Araceli", "Ignacio", "Remedios", "David", "Yolanda", "Pablo",
         "Eva", "Luis", "Marta", "Óscar"]
SURNAMES = ["García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez",
            "Pérez", "Gómez", "Martín", "Jiménez", "Ruiz", "Hernández", "Díaz", "Moreno",
            "Muñoz", "Álvarez", "Romero", "Alonso", "Gutiérrez", "Navarro", "Torres",
            "Domínguez", "Vázquez", "Ramos", "Gil", "Ramírez", "Serrano", "Blanco", "Molina",
            "Morales", "Suárez", "Ortega", "Delgado", "Castro", "Ortiz", "Rubio", "Marín",
            "Sanz", "Núñez", "Iglesias", "Medina", "Garrido", "Cortés", "Castillo", "Santos",
            "Lozano", "Guerrero", "Cano", "Prieto", "Méndez", "Cruz", "Calvo", "Gallego",
            "Vidal", "León", "Márquez", "Herrera", "Peña", "Flores", "Cabrera", "Campos",
            "Vega", "Fuentes", "Carrasco", "Diez", "Caballero", "Reyes", "Nieto", "Aguilar",
            "Pascual", "Santana", "Herrero", "Lorenzo", "Montero", "Hidalgo", "Giménez", "Ibáñez"]

ROOMS = ([("%d" % (3107 + n), "Aula %d" % (n + 1)) for n in range(26)] +
         [("3141", "Laboratorio de Biología y Geología"), ("3142", "Laboratorio de Física"),
          ("3143", "Laboratorio de Química"), ("3150", "Taller de Tecnología 1"),
          ("3151", "Taller de Tecnología 2"), ("3160", "Aula de Música"),
          ("3161", "Aula de Dibujo"), ("3170", "Aula de Informática 1"),
          ("3171", "Aula de Informática 2"), ("3180", "Gimnasio"),
          ("3181", "Pistas polideportivas"), ("3190", "Biblioteca"),
          ("3191", "Salón de Usos Múltiples"), ("3192", "Aula de Convivencia"),
          ("3193", "Aula de Apoyo a la Integración"), ("3194", "Aula de Audición y Lenguaje"),
          ("3195", "Departamento de Orientación"),
          ("1048871", "Aula Temporal de Adaptación Lingüística"),
          ("1048872", "Aula de Desdoble 1"), ("1048873", "Aula de Desdoble 2")])

MORNING = "105221"
AFTERNOON = "105222"
FRAMES = [(MORNING, "Horario regular de mañana"), (AFTERNOON, "Horario de tarde")]
SLOTS = ([("%d" % (448801 + n), name, start, end, MORNING) for n, (name, start, end) in
          enumerate([("1ª hora", 495, 555), ("2ª hora", 555, 615), ("3ª hora", 615, 675),
                     ("Recreo", 675, 705), ("4ª hora", 705, 765), ("5ª hora", 765, 825),
                     ("6ª hora", 825, 885)])] +
         [("%d" % (448811 + n), name, start, end, AFTERNOON) for n, (name, start, end) in
          enumerate([("1ª hora tarde", 960, 1020), ("2ª hora tarde", 1020, 1080),
                     ("3ª hora tarde", 1080, 1140), ("4ª hora tarde", 1140, 1200),
                     ("5ª hora tarde", 1200, 1260)])])


def subjects():
    records = []
    key = 306451
    for offer, _, _, _ in COURSES:
        for name in SUBJECTS[offer]:
            records.append(se.subject(offer, key, name))
            key += 7
    return records


def units():
    return [se.unit(key, name, offer) for key, name, offers in UNITS for offer in offers]


def staff():
    people = []
    n = 0
    for post, count in POSTS:
        for _ in range(count):
            surname1 = SURNAMES[(n * 7) % len(SURNAMES)]
            surname2 = SURNAMES[(n * 13 + 5) % len(SURNAMES)]
            name = NAMES[(n * 3) % len(NAMES)]
            key = "%d" % (127348110 + n * 9173 if n % 4 else 512440 + n * 31)
            people.append(se.teacher(key, "01/09/%d" % (2004 + (n * 5) % 22), post,
                                     surname1, surname2, name))
            n += 1
    # A teacher from abroad without a second surname, as Séneca gives it.
    people[17] = se.teacher(people[17][0][1], "01/09/2026", people[17][2][1], "O'Connor", "",
                            "Siobhan")
    # The head of studies, who also holds a second post this year: two records, one key, two
    # dates of taking up the post.
    head = people[4]
    people.append(se.teacher(head[0][1], "15/10/2026", "Jefatura de Estudios", head[3][1],
                             head[4][1], head[5][1]))
    return people


def school():
    return {
        "ANNO_ACADEMICO": ("2026", "15/09/2026", "22/06/2027"),
        "CURSOS_DEL_CENTRO": [se.course(k, n) for k, n, _, _ in COURSES],
        "MATERIAS": subjects(),
        "ACTIVIDADES": [se.activity(k, n, r, u, m) for k, n, r, u, m in ACTIVITIES],
        "DEPENDENCIAS": [se.room(k, n) for k, n in ROOMS],
        "JORNADAS_ESCOLARES": [se.frame(k, n) for k, n in FRAMES],
        "TRAMOS_HORARIOS": [se.slot(*s) for s in SLOTS],
        "UNIDADES": units(),
        "EMPLEADOS": staff(),
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(out, "ies_las_norias.xml"), "w", encoding="iso-8859-1") as f:
        f.write(se.document(school()))
    with open(os.path.join(out, "niveles_las_norias.csv"), "w", encoding="utf-8") as f:
        f.write("CLAVE;ESTUD;NIVEL;CURSO\n")
        for key, name, level, grade in COURSES:
            f.write("%s;%s;%s;%s\n" % (key, name, level, grade))


if __name__ == "__main__":
    main()
