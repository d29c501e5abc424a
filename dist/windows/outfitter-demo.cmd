@echo off
rem Starts the program on the demo data set beside it.
start "" "%~dp0outfitter.exe" "%~dp0demo"
