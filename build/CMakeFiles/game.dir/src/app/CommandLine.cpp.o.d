CMakeFiles/game.dir/src/app/CommandLine.cpp.o: \
 /work/main/src/app/CommandLine.cpp /usr/include/stdc-predef.h \
 /work/main/src/app/CommandLine.h
