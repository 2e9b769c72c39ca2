; The Windows installer of the demo programs: the programs, SDL.dll and the
; texts in one folder, a Start-menu shortcut for each program, named by its
; caption, and one for the README, and an uninstaller that removes all of
; it. The 64- and the 32-bit installer each have their own folder,
; Start-menu folder and uninstall entry, so both can be installed side by
; side. Either installs for every user (Program Files, HKLM) or for the
; current user alone (the user's own programs folder, HKCU): /AllUsers or
; /CurrentUser on the command line, or the installer's page; a standard user
; gets a per-user installation. A second run replaces the installed copy in
; place, and a copy of the same architecture installed in the other mode is
; replaced too, after asking (silent: at once), so that there is never a
; second entry of the same name. The uninstaller works in the mode of the
; installation it belongs to, however it is started. The programs are those
; of the build's list (programs.nsh, which says
; !insertmacro PROGRAM <name> "<caption>" "<shortcut name>" for each).
;
; makensis -DVERSION=<version> -DFILE_VERSION=<its four numbers> -DBITS=64
;          -DSOURCE=<folder with the files>
;          -DPROGRAMS=<build>/programs.nsh -DICON=<program.ico>
;          -DOUTFILE=<setup.exe> gldemos.nsi
Unicode true
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh

; Short enough for Add/Remove Programs to show whole.
!define PRODUCT "gldemos (${BITS}-bit)"
!define PUBLISHER "gldemos developers"
!define MENU "$SMPROGRAMS\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\gldemos-win${BITS}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The pages name the product, not the tool that built the installer, and
; keep the steps' details to the list that "Show details" opens.
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide
SetCompressor /SOLID lzma

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "gldemos-win${BITS}"
!if ${BITS} == 64
!define MULTIUSER_USE_PROGRAMFILES64
!endif
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Cancel asks before it leaves.
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
; Only a key ends a program: the README says so, a click away.
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show README"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The installer's version resource (Explorer's Details, and the tools that
; compare installers): its four numbers, and the version as the build
; names it.
VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "zlib licence"

; A running program's file cannot be opened for writing. While a program of
; the installation in $INSTDIR runs, the user is asked to close it and
; retry; cancelling (or silent mode) ends with status 2 and changes nothing.
!macro PROGRAM name caption shortcut
    ${If} ${FileExists} "$INSTDIR\${name}.exe"
        ClearErrors
        FileOpen $0 "$INSTDIR\${name}.exe" a
        ${If} ${Errors}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "${caption} (${name}.exe) is running. Close it, then choose Retry." \
                /SD IDCANCEL IDRETRY retry
            SetErrorLevel 2
            ${STOP}
        ${EndIf}
        FileClose $0
    ${EndIf}
!macroend
; The installer stops in a section, the uninstaller before it starts.
!define STOP Quit
Function CheckNotRunning
    retry:
    !include "${PROGRAMS}"
FunctionEnd
!define /redef STOP Abort
Function un.CheckNotRunning
    retry:
    !include "${PROGRAMS}"
FunctionEnd
!macroundef PROGRAM

; The command-line switch that names the installation's mode, for the
; uninstaller.
Var Mode

Function .onInit
!if ${BITS} == 64
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "These are 64-bit programs; use the 32-bit installer." \
            /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    SetRegView 64
!endif
    !insertmacro MULTIUSER_INIT
FunctionEnd

; Removes the installed copy in $R0 silently with its own uninstaller,
; unless a program of it runs; a failure ends the installer with status 2.
Function RemoveCopy
    StrCpy $R1 $INSTDIR
    StrCpy $INSTDIR $R0
    Call CheckNotRunning
    ClearErrors
    ExecWait '"$R0\Uninstall.exe" /S _?=$R0' $R2
    ${If} ${Errors}
    ${OrIf} $R2 != 0
        MessageBox MB_OK|MB_ICONSTOP "The installed copy in $R0 could not be removed." \
            /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    Delete "$R0\Uninstall.exe"
    RMDir "$R0"
    StrCpy $INSTDIR $R1
FunctionEnd

; Before the files are copied: a copy of this architecture installed in the
; chosen mode is removed first, silently; one installed in the other mode
; too, once the user agrees (silent: at once), so that there is never a
; second entry of the same name. Neither while a program of it is running.
Function RemovePrevious
    StrCpy $Mode "/$MultiUser.InstallMode"
    ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
    ${AndIf} ${FileExists} "$R0\Uninstall.exe"
        Call RemoveCopy
    ${EndIf}
    ${If} $MultiUser.InstallMode == AllUsers
        ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $R3 "for the current user"
    ${Else}
        ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $R3 "for all users"
    ${EndIf}
    ${If} $R0 != ""
    ${AndIf} ${FileExists} "$R0\Uninstall.exe"
        MessageBox MB_YESNO|MB_ICONQUESTION \
            "${PRODUCT} is installed $R3 already, in $R0. Replace that copy with this one?" \
            /SD IDYES IDYES replace
        SetErrorLevel 2
        Quit
        replace:
        Call RemoveCopy
    ${EndIf}
    Call CheckNotRunning
FunctionEnd

Section
    SetDetailsPrint listonly
    Call RemovePrevious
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
    File "${SOURCE}\LICENSE.txt"
    File "${SOURCE}\README.txt"
    CreateShortcut "${MENU}\README.lnk" "$INSTDIR\README.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${ICON_PROGRAM}.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" $Mode'
    ; The quiet uninstall runs in place (_?=, unquoted and last whatever the
    ; folder's spaces), so that whoever runs it waits for it to finish and
    ; gets its status: un.onInit hands the work to a copy of itself.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\Uninstall.exe" /S $Mode _?=$INSTDIR'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
!if ${BITS} == 64
    SetRegView 64
!endif
    !insertmacro MULTIUSER_UNINIT
    ; The installation's mode is that of the entry that names this folder:
    ; whoever starts the uninstaller, and however (a double-click, Add or
    ; Remove Programs, /S with no mode), it removes its own installation's
    ; files, shortcuts and entry, and none of another's.
    ; (The folder may end in a backslash; the entries' do not.)
    StrCpy $2 $INSTDIR
    StrCpy $3 $2 1 -1
    ${If} $3 == "\"
        StrCpy $2 $2 -1
    ${EndIf}
    ; Started in place (_?=), the uninstaller could not remove its own file.
    ; It runs a copy of itself from its plug-ins folder on this folder
    ; instead, waits for it and ends with its status: the caller of the
    ; registered quiet uninstall learns the truth (2 while a program runs, 0
    ; once all is removed), not the status of a copy started and left. Its
    ; own file, which the copy cannot remove while it runs, it moves out of
    ; the folder (a running program's file can be moved, not deleted) into
    ; its plug-ins folder, to be deleted on the next start of Windows where
    ; it cannot be now, as NSIS leaves its usual copy, and removes the
    ; folder.
    ${If} $EXEDIR == $2
        InitPluginsDir
        CopyFiles /SILENT "$EXEPATH" "$PLUGINSDIR\Uninstall.exe"
        ${GetParameters} $0
        ClearErrors
        ExecWait '"$PLUGINSDIR\Uninstall.exe" $0 _?=$2' $1
        ${If} ${Errors}
            StrCpy $1 2
        ${EndIf}
        ${If} $1 == 0
            ClearErrors
            Rename "$EXEPATH" "$PLUGINSDIR\Uninstall-done.exe"
            ${If} ${Errors}
                Delete /REBOOTOK "$EXEPATH"
                RMDir /REBOOTOK "$2"
            ${Else}
                Delete /REBOOTOK "$PLUGINSDIR\Uninstall-done.exe"
                RMDir "$2"
            ${EndIf}
        ${EndIf}
        SetErrorLevel $1
        Quit
    ${EndIf}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $2
        Call un.MultiUser.InstallMode.CurrentUser
    ${ElseIf} $1 == $2
        Call un.MultiUser.InstallMode.AllUsers
    ${EndIf}
    Call un.CheckNotRunning
FunctionEnd

Section "Uninstall"
    SetDetailsPrint listonly
    ; Again, for a program started since the uninstaller began.
    Call un.CheckNotRunning
    !macro PROGRAM name caption shortcut
        Delete "$INSTDIR\${name}.exe"
        ${IfNot} ${FileExists} "$INSTDIR\${name}.exe"
            Delete "${MENU}\${shortcut}.lnk"
        ${EndIf}
    !macroend
    !include "${PROGRAMS}"
    !macroundef PROGRAM
    Delete "$INSTDIR\SDL.dll"
    ; A program that started all the same holds its file and SDL.dll: the
    ; uninstall then fails, and the installation keeps its entry and its
    ; uninstaller, to be run again once the program is closed.
    StrCpy $0 ""
    !macro PROGRAM name caption shortcut
        ${If} ${FileExists} "$INSTDIR\${name}.exe"
            StrCpy $0 "$0 ${name}.exe"
        ${EndIf}
    !macroend
    !include "${PROGRAMS}"
    !macroundef PROGRAM
    ${If} ${FileExists} "$INSTDIR\SDL.dll"
        StrCpy $0 "$0 SDL.dll"
    ${EndIf}
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONSTOP \
            "In use, and so not removed:$0. Close the programs, then uninstall again." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    Delete "${MENU}\README.lnk"
    RMDir "${MENU}"
    Delete "$INSTDIR\SDL-COPYING.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
