; The Windows installer of the demo programs: the programs, SDL.dll and the
; texts in one folder under Program Files, a Start-menu shortcut for each
; program, named by its caption, and an uninstaller that removes all of it.
; The programs are those of the build's list (programs.nsh, which says
; !insertmacro PROGRAM <name> "<caption>" "<shortcut name>" for each).
;
; makensis -DVERSION=0.1.0 -DBITS=64 -DSOURCE=<folder with the files>
;          -DPROGRAMS=<build>/programs.nsh -DOUTFILE=<setup.exe> gldemos.nsi
Unicode true
!include x64.nsh

!define PRODUCT "SDL 1.2 + OpenGL demos"
!define MENU "$SMPROGRAMS\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\gldemos"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
!if ${BITS} == 64
InstallDir "$PROGRAMFILES64\gldemos"
!else
InstallDir "$PROGRAMFILES32\gldemos"
!endif

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The shortcuts and the uninstall entry are for every user of the machine.
Function .onInit
    SetShellVarContext all
!if ${BITS} == 64
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "These are 64-bit programs; use the 32-bit installer."
        Abort
    ${EndIf}
    SetRegView 64
!endif
FunctionEnd

Function un.onInit
    SetShellVarContext all
!if ${BITS} == 64
    SetRegView 64
!endif
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    CreateDirectory "${MENU}"
    ; A shortcut's file name cannot hold "/", so "Sdl/GL" is "Sdl-GL" there.
    !macro PROGRAM name caption shortcut
        File "${SOURCE}\${name}.exe"
        CreateShortcut "${MENU}\${shortcut}.lnk" "$INSTDIR\${name}.exe" "" "$INSTDIR\${name}.exe" 0
        !define /redef ICON_PROGRAM ${name}
    !macroend
    !include "${PROGRAMS}"
    !macroundef PROGRAM
    File "${SOURCE}\SDL.dll"
    File "${SOURCE}\SDL-COPYING.txt"
    File "${SOURCE}\README.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${ICON_PROGRAM}.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !macro PROGRAM name caption shortcut
        Delete "${MENU}\${shortcut}.lnk"
        Delete "$INSTDIR\${name}.exe"
    !macroend
    !include "${PROGRAMS}"
    !macroundef PROGRAM
    RMDir "${MENU}"
    Delete "$INSTDIR\SDL.dll"
    Delete "$INSTDIR\SDL-COPYING.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
