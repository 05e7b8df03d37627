; The Windows installer of the game, built by scripts/windows with Debian's
; makensis from the folder the zip is made of (JEX_STAGE) and the lists of
; its files that the script writes (JEX_FILES, JEX_UNFILES). It installs
; into Program Files, adds a Start-menu entry and an uninstaller, and works
; silently with /S. The uninstaller leaves the player's own files in
; %APPDATA%\JexVorz unless the player ticks them (or gives /REMOVEPLAYERFILES).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' dates are the commit's (scripts/windows), so two builds give
; the same bytes.

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define NAME "Jex`s Vorz"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\JexVorz"

Name "${NAME} ${JEX_VERSION}"
OutFile "${JEX_OUTPUT}"
InstallDir "$PROGRAMFILES64\JexVorz"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${NAME} ${JEX_VERSION}"

VIProductVersion "${JEX_VERSION_QUAD}"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${JEX_VERSION}"
VIAddVersionKey "FileVersion" "${JEX_VERSION}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "LegalCopyright" "${JEX_COPYRIGHT}"

!define MUI_ICON "${JEX_ICON}"
!define MUI_UNICON "${JEX_ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\jexvorz.exe"
!insertmacro MUI_PAGE_LICENSE "${JEX_STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "-Game"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${JEX_FILES}"
  SetOutPath "$INSTDIR"
  ; Marks the copy as installed: the game keeps the player's files in
  ; %APPDATA%\JexVorz wherever it is started from.
  FileOpen $0 "$INSTDIR\installed.txt" w
  FileWrite $0 "This copy of ${NAME} was installed: settings, saved games and high scores are kept in %APPDATA%\JexVorz.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\jexvorz.exe"
  WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${JEX_VERSION}"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\jexvorz.exe"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${KEY}" "EstimatedSize" $0
SectionEnd

Section "-un.Game"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}.lnk"
  ; Only the files this installer laid, so nothing else in the folder is lost.
  !include "${JEX_UNFILES}"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd

Section /o "un.Settings, saved games and high scores" RemovePlayerFiles
  SetShellVarContext current
  RMDir /r "$APPDATA\JexVorz"
SectionEnd

Function un.onInit
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEPLAYERFILES" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${RemovePlayerFiles} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
FunctionEnd
