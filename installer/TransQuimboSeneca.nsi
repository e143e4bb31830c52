; Installer of TransQuimboSeneca for Windows, built with NSIS on Linux:
;   makensis -DCARGA=<folder with what is installed> -DSALIDA=<installer> TransQuimboSeneca.nsi
; The tool writes Tempario.ini beside itself, where Tempario reads it: it goes into Tempario's
; own folder, never under Program Files, where it could not write. The uninstaller removes what
; was installed and nothing else: neither Tempario.ini nor the exchange directory C:\QTEMP, nor the
; school's own niveles_estudios_centro.csv. It registers itself in Settings > Apps for the user.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "archivos.nsh"  ; written by the build: the files of CARGA, to install and to remove

!define PRODUCTO "TransQuimboSeneca"
!define CLAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCTO}"
!ifndef VERSION
    !define VERSION "1.0"
!endif
!ifndef TAMANO_KB
    !define TAMANO_KB 0
!endif
Name "${PRODUCTO}"
OutFile "${SALIDA}"
InstallDir "C:\Tempario"
BrandingText "${PRODUCTO}"

!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "Elija la carpeta de Tempario: ${PRODUCTO} deja en ella el archivo Tempario.ini con el resultado de cada traspaso, donde Tempario lo lee."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

; A program of ours that is running cannot be replaced (nor removed): wait until it is closed.
; Interactive, the user is told and retries or cancels; silent, it waits up to two minutes.
!macro EsperarAQueSeCierre un
Function ${un}EsperarAQueSeCierre
    StrCpy $R1 0
    probar:
    ClearErrors
    IfFileExists "$INSTDIR\TransQuimboSeneca.exe" 0 +4
        FileOpen $R0 "$INSTDIR\TransQuimboSeneca.exe" a
        IfErrors abierto
        FileClose $R0
    IfFileExists "$INSTDIR\quimbo.exe" 0 +4
        FileOpen $R0 "$INSTDIR\quimbo.exe" a
        IfErrors abierto
        FileClose $R0
    Return
    abierto:
    IfSilent 0 preguntar
        IntOp $R1 $R1 + 1
        IntCmp $R1 120 agotado
        Sleep 1000
        Goto probar
    preguntar:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCTO} está abierto en este equipo (la ventana, o quimbo en una consola). Ciérrelo y pulse Reintentar; mientras esté abierto no se puede cambiar." IDRETRY probar
    agotado:
    SetErrorLevel 2
    Quit
FunctionEnd
!macroend
!insertmacro EsperarAQueSeCierre ""
!insertmacro EsperarAQueSeCierre "un."

; A table of studies that the school corrected in place (as an earlier help said) is kept as
; niveles_estudios_anterior.csv before the shipped one replaces it: only when they differ.
Function GuardarTablaCorregida
    IfFileExists "$INSTDIR\niveles_estudios.csv" 0 fin
    InitPluginsDir
    File "/oname=$PLUGINSDIR\niveles_estudios.csv" "${CARGA}\niveles_estudios.csv"
    StrCpy $R4 "iguales"
    FileOpen $R0 "$INSTDIR\niveles_estudios.csv" r
    FileOpen $R1 "$PLUGINSDIR\niveles_estudios.csv" r
    leer:
    ClearErrors
    FileReadByte $R0 $R2
    IfErrors fin_de_la_instalada
    FileReadByte $R1 $R3
    IfErrors distintas
    StrCmp $R2 $R3 leer distintas
    fin_de_la_instalada:
    ClearErrors
    FileReadByte $R1 $R3
    IfErrors cerrar
    distintas:
    StrCpy $R4 "distintas"
    cerrar:
    FileClose $R0
    FileClose $R1
    StrCmp $R4 "distintas" 0 fin
    CopyFiles /SILENT "$INSTDIR\niveles_estudios.csv" "$INSTDIR\niveles_estudios_anterior.csv"
    fin:
FunctionEnd

Section "Instalar"
    SetOutPath "$INSTDIR"
    Call EsperarAQueSeCierre
    Call GuardarTablaCorregida
    SetOutPath "$INSTDIR"
    !insertmacro InstalarArchivos
    WriteUninstaller "$INSTDIR\Desinstalar ${PRODUCTO}.exe"
    CreateDirectory "$SMPROGRAMS\${PRODUCTO}"
    IfFileExists "$INSTDIR\TransQuimboSeneca.exe" 0 +2
        CreateShortcut "$SMPROGRAMS\${PRODUCTO}\${PRODUCTO}.lnk" "$INSTDIR\TransQuimboSeneca.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCTO}\Ayuda de ${PRODUCTO}.lnk" "$INSTDIR\SENECA.chm"
    CreateShortcut "$SMPROGRAMS\${PRODUCTO}\Desinstalar ${PRODUCTO}.lnk" "$INSTDIR\Desinstalar ${PRODUCTO}.exe"
    ; Settings > Apps, for this user
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayName" "${PRODUCTO}"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "Publisher" "${PRODUCTO}"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\quimbo.exe"
    IfFileExists "$INSTDIR\TransQuimboSeneca.exe" 0 +2
        WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\TransQuimboSeneca.exe"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\Desinstalar ${PRODUCTO}.exe"'
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\Desinstalar ${PRODUCTO}.exe" /S'
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "EstimatedSize" ${TAMANO_KB}
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "NoModify" 1
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Call un.EsperarAQueSeCierre
    !insertmacro BorrarArchivos
    Delete "$INSTDIR\Desinstalar ${PRODUCTO}.exe"
    Delete "$SMPROGRAMS\${PRODUCTO}\${PRODUCTO}.lnk"
    Delete "$SMPROGRAMS\${PRODUCTO}\Ayuda de ${PRODUCTO}.lnk"
    Delete "$SMPROGRAMS\${PRODUCTO}\Desinstalar ${PRODUCTO}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCTO}"
    DeleteRegKey HKCU "${CLAVE_DESINSTALAR}"
    RMDir "$INSTDIR"  ; only when empty: Tempario's and the school's own files stay
SectionEnd
