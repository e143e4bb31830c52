#pragma once

// The look that both review pages share, the export's and the timetable's: one style sheet, so
// that the two read and print alike (A4, a teacher's week on a page of its own).

namespace quimbo::text {

inline constexpr const char* kReviewPageStyle =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "h1{color:#8a5a00}table{border-collapse:collapse;margin:0.5em 0 1.5em}"
    "th,td{border:1px solid #bbb;padding:4px 8px;vertical-align:top;text-align:left}"
    "th{background:#fee4a9}.resumen td:last-child{text-align:right;font-weight:bold}"
    ".vacia{background:#ffd6d6}.motivo{color:#a00;font-size:0.85em}"
    ".aviso{color:#a00}.bien{color:#070;font-weight:bold}"
    ".semana td{min-width:8em}.semana th{white-space:nowrap}"
    ".marco th{background:#cfd9fe;text-align:left}.portada{color:#555}"
    ".causas li{margin:0.3em 0}"
    "@page{size:A4;margin:12mm}"
    "@media print{body{margin:0;font-size:9pt}.semana td{min-width:0}"
    "section.profesor{break-before:page;page-break-before:always;break-inside:avoid;"
    "page-break-inside:avoid}}";

}  // namespace quimbo::text
