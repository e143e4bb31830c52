#pragma once

// The text of `quimbo --help`, in Spanish as the user reads it; in a file of its own so that it
// can be read and edited as it prints.

namespace quimbo::cli {

inline constexpr const char* kHelpText =
    R"(quimbo: traspasa datos entre Séneca y Tempario sin ventanas.

Uso:
  quimbo exportar ARCHIVO.xml [--qtemp DIR] [--niveles-propuestos]
                              [--niveles CSV | --sin-comprobar-cursos] [--marcos COD[,COD]]
                              [--ensayo]
      Séneca -> Tempario: rehace las nueve tablas de trabajo de Tempario a partir del
      archivo de Séneca, y junto a este escribe la página de revisión de la
      exportación, el mismo nombre terminado en ".revision-exportacion.html": lo que
      ha recibido Tempario, lo que ha cambiado desde las tablas que había y lo que no
      ha podido recibir tal como venía. Al terminar escribe los cambios, cuántos
      avisos hay y dónde está la página.
      --niveles CSV   archivo UTF-8 separado por ";" cuya primera línea nombra al menos
                      las columnas CLAVE, NIVEL y CURSO (en cualquier orden). Cada curso
                      recibe su nivel y su curso como si se escribieran en la ventana de
                      Niveles y Cursos; después se comprueba que no falte ninguno.
      --niveles-propuestos
                      toma como respuestas los niveles y cursos propuestos, los mismos
                      que muestra la ventana: los de la última exportación terminada y,
                      para los demás cursos, los que se deducen del nombre del curso y
                      de la tabla niveles_estudios.csv que está junto al programa. Con
                      --niveles, cada curso que nombre el CSV toma lo que este diga.
                      También se comprueba que no falte ninguno.
      --sin-comprobar-cursos
                      sigue sin comprobar niveles y cursos, como al cerrar esa ventana
                      con el aspa.
      --marcos M[,T]  uno o dos códigos de Marco Horario del archivo; obligatorio
                      cuando el archivo tiene dos o más.
      --ensayo        hace toda la exportación aparte y solo escribe su página de
                      revisión, terminada en ".ensayo-exportacion.html": muestra lo que
                      cambiaría sin tocar nada en la carpeta de intercambio.
  quimbo importar ARCHIVO.xml [--qtemp DIR]
      Tempario -> Séneca: escribe el documento HORARIOS "ResultadoQuimbo" + nombre del
      archivo, junto al archivo elegido, y a su lado la página de revisión, el mismo
      nombre terminado en ".revision.html", para abrirla con el navegador. Al terminar
      escribe dónde están (la página, solo si se ha podido escribir) y lo que la
      revisión ha encontrado.
  quimbo revisar ARCHIVO.xml [--qtemp DIR]
      revisa, sin escribir nada, lo que el archivo HORARIOS perderá o dejará vacío:
      clases de profesores que no están entre los de Séneca, clases a las que les
      faltará algún dato de Séneca (y por qué), días u horas imposibles o en fin de
      semana, dos clases a la misma hora, profesores sin ninguna clase y clases sin
      colocar. Cada «importar» deja además esta revisión, con la semana de cada
      profesor, en la página ResultadoQuimbo<nombre>.revision.html.
  quimbo restaurar [--qtemp DIR]
      vuelve un paso atrás: repone las nueve tablas de trabajo tal como estaban antes
      de la última exportación (o de la última restauración), todas a la vez. Las que
      sustituye se guardan, así que otra «restaurar» las vuelve a poner. SOLUC y los
      demás archivos de Tempario no se tocan.
  quimbo cursos ARCHIVO.xml [--qtemp DIR]
      escribe la plantilla CLAVE;ESTUD;NIVEL;CURSO con los cursos del archivo y el
      nivel y el curso propuestos para cada uno (primero los de la última exportación
      terminada con esa carpeta de intercambio), para revisarla y usarla con --niveles.
  quimbo marcos ARCHIVO.xml
      lista los Marcos Horarios del archivo: código, nombre, fechas y número de tramos.
  quimbo --help
      muestra esta ayuda.

  --qtemp DIR     carpeta de intercambio de Tempario para esta llamada (si no se da:
                  la variable TRANSQUIMBO_QTEMP, o C:\QTEMP de Wine).

Las respuestas (--niveles, --marcos) se comprueban antes de tocar ninguna tabla.
Una exportación que no termina (un error, una tabla en uso, un corte) deja las nueve
tablas como estaban; solo una ejecución a la vez usa la carpeta de intercambio.
quimbo nunca escribe Tempario.ini.

Códigos de salida:
  0  proceso finalizado (o ensayo terminado)
  1  error del proceso (archivo inexistente o no válido, tabla dañada o en uso...)
  2  uso incorrecto, o una respuesta de --niveles o --marcos no válida
  3  falta el NIVEL o el CURSO de algún curso (se listan en la salida de error);
     con --niveles-propuestos, un curso para el que no se ha podido proponer
  4  «revisar» ha encontrado algo que corregir
)";

}  // namespace quimbo::cli
