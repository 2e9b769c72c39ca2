; The Windows installer of the four demo programs: the programs, SDL.dll and
; the texts in one folder under Program Files, a Start-menu shortcut for each
; program, named by its caption, and an uninstaller that removes all of it.
;
; makensis -DVERSION=0.1.0 -DBITS=64 -DSOURCE=<folder with the files>
;          -DOUTFILE=<setup.exe> gldemos.nsi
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

; A shortcut file name cannot hold "/", so "Sdl/GL" becomes "Sdl-GL" there.
!macro SHORTCUT caption program
    CreateShortcut "${MENU}\${caption}.lnk" "$INSTDIR\${program}.exe" "" "$INSTDIR\${program}.exe" 0
!macroend

Section
    SetOutPath "$INSTDIR"
    File "${SOURCE}\gl_template.exe"
    File "${SOURCE}\gl_triangles.exe"
    File "${SOURCE}\gl_rotation_scaling.exe"
    File "${SOURCE}\gl_rotating_cube.exe"
    File "${SOURCE}\SDL.dll"
    File "${SOURCE}\SDL-COPYING.txt"
    File "${SOURCE}\README.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "${MENU}"
    !insertmacro SHORTCUT "Sdl Template" gl_template
    !insertmacro SHORTCUT "Sdl Triangles" gl_triangles
    !insertmacro SHORTCUT "OpenGL Rotation and Scaling" gl_rotation_scaling
    !insertmacro SHORTCUT "Sdl-GL Rotating cube" gl_rotating_cube

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gl_rotating_cube.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "${MENU}\Sdl Template.lnk"
    Delete "${MENU}\Sdl Triangles.lnk"
    Delete "${MENU}\OpenGL Rotation and Scaling.lnk"
    Delete "${MENU}\Sdl-GL Rotating cube.lnk"
    RMDir "${MENU}"
    Delete "$INSTDIR\gl_template.exe"
    Delete "$INSTDIR\gl_triangles.exe"
    Delete "$INSTDIR\gl_rotation_scaling.exe"
    Delete "$INSTDIR\gl_rotating_cube.exe"
    Delete "$INSTDIR\SDL.dll"
    Delete "$INSTDIR\SDL-COPYING.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
