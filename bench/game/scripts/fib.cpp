// fib(n): the n-th Fibonacci number by the doubly recursive definition.
#include "game/lang/Game.h"

GAME_SCRIPT(fib) {
  if (argument[0] < 2) return argument[0];
  line(2); return fib(argument[0] - 1) + fib(argument[0] - 2);
}
