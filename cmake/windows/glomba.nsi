; The Windows installer, made by makensis in the Windows build (windows_package.cmake defines
; VERSION, OUTFILE, ICON and the two lists of files). It installs for the user who runs it, with
; no administrator rights: the game in their programs folder, a Start-menu entry with the game's
; icon, and an uninstaller listed in Settings that removes every file it put there. /S installs
; and uninstalls without asking.
; A 64-bit installer for a 64-bit game.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Glomba"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Glomba"
InstallDirRegKey HKCU "Software\Orvane\Glomba" "InstallDir"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIAddVersionKey "ProductName" "Glomba"
VIAddVersionKey "CompanyName" "Orvane"
VIAddVersionKey "FileDescription" "Glomba installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 Orvane, MIT License"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\org.orvane.Glomba"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Glomba"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Glomba.lnk" "$INSTDIR\glomba.exe" "" "$INSTDIR\glomba.exe" 0
  WriteRegStr HKCU "Software\Orvane\Glomba" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Glomba"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Orvane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\glomba.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the files the installer put there, one by one, and then the folders if they are empty:
; whatever else the player keeps in the folder stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Glomba.lnk"
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Orvane\Glomba"
  DeleteRegKey /ifempty HKCU "Software\Orvane"
SectionEnd
