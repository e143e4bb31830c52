#pragma once

// The opening and the closing of `quimbo --help`, in Spanish as the user reads it; each command's
// own lines are in the command table, beside its options.

namespace quimbo::cli {

inline constexpr const char* kHelpOpening =
    R"(quimbo: traspasa datos entre Séneca y Tempario sin ventanas.

Uso:
)";

inline constexpr const char* kHelpClosing =
    R"(  quimbo --help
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
