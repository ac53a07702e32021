// The matrix built-ins: builders and products as script arrays, the GPU
// matrices, the script-side matrix stack and the view frustum test.
#include "tests/unit/Graphics3DTestSupport.h"

namespace {

class MatrixBuiltinsTest : public Graphics3DTest {};

void ExpectPoint(const std::vector<double>& p, double x, double y, double z) {
  ASSERT_EQ(3u, p.size());
  EXPECT_NEAR(x, p[0], 1e-5);
  EXPECT_NEAR(y, p[1], 1e-5);
  EXPECT_NEAR(z, p[2], 1e-5);
}

TEST_F(MatrixBuiltinsTest, BuildersAndProductsTransformPointsAsScriptsExpect) {
  CallResult rotate = CallBuiltin("matrix_build", {0, 0, 0, 0, 0, 90, 1, 1, 1});
  ExpectPoint(Reals(CallBuiltin("matrix_transform_vertex", {Arg(rotate.value()), 1, 0, 0})), 0, -1, 0);

  CallResult translate = CallBuiltin("matrix_build", {1, 0, 0, 0, 0, 0, 1, 1, 1});
  CallResult scale = CallBuiltin("matrix_build", {0, 0, 0, 0, 0, 0, 2, 2, 2});
  CallResult translateThenScale = CallBuiltin("matrix_multiply", {Arg(translate.value()), Arg(scale.value())});
  CallResult scaleThenTranslate = CallBuiltin("matrix_multiply", {Arg(scale.value()), Arg(translate.value())});
  ExpectPoint(Reals(CallBuiltin("matrix_transform_vertex", {Arg(translateThenScale.value()), 0, 0, 0})), 2, 0, 0);
  ExpectPoint(Reals(CallBuiltin("matrix_transform_vertex", {Arg(scaleThenTranslate.value()), 0, 0, 0})), 1, 0, 0);

  const std::vector<double> identity = Reals(CallBuiltin("matrix_build_identity", {}));
  ASSERT_EQ(16u, identity.size());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0 : 0.0, identity[size_t(i)]) << i;
}

TEST_F(MatrixBuiltinsTest, PerspectiveWithNegativeFieldOfViewOrAspectMirrorsTheImage) {
  // The game builds its projections with a negative field of view or aspect
  // to flip the picture; the builder must keep the sign, not refuse it.
  const std::vector<double> normal =
      Reals(CallBuiltin("matrix_build_projection_perspective_fov", {60, 1.5, 1, 1000}));
  const std::vector<double> negativeFov =
      Reals(CallBuiltin("matrix_build_projection_perspective_fov", {-60, 1.5, 1, 1000}));
  const std::vector<double> negativeAspect =
      Reals(CallBuiltin("matrix_build_projection_perspective_fov", {60, -1.5, 1, 1000}));
  ASSERT_EQ(16u, normal.size());
  ASSERT_EQ(16u, negativeFov.size());
  ASSERT_EQ(16u, negativeAspect.size());
  EXPECT_NEAR(-normal[0], negativeFov[0], 1e-5);
  EXPECT_NEAR(-normal[5], negativeFov[5], 1e-5);
  EXPECT_NEAR(-normal[0], negativeAspect[0], 1e-5);
  EXPECT_NEAR(normal[5], negativeAspect[5], 1e-5);
  // Depth mapping is untouched by either sign: 1 at w for the far plane.
  EXPECT_EQ(1.0, negativeFov[11]);
  EXPECT_NEAR(normal[10], negativeFov[10], 1e-6);
  EXPECT_NEAR(normal[14], negativeAspect[14], 1e-4);
}

TEST_F(MatrixBuiltinsTest, MisuseStopsWithItsOwnMessage) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* message;
  };
  Matrix44 identity;
  MatrixIdentity(identity);
  const Case cases[] = {
      {"matrix_get", {3}, "Illegal matrix type"},
      {"matrix_set", {-1, MatrixArg(identity)}, "Illegal matrix type"},
      {"matrix_set", {2, "text"}, "Illegal matrix"},
      {"matrix_build", {0, 0, 0}, "Illegal argument count or type"},
      {"matrix_build_projection_perspective", {0, 480, 1, 100},
       "matrix_build_projection_perspective() - can't have width or height of zero"},
      {"matrix_build_projection_perspective_fov", {60, 0, 1, 100},
       "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero"},
      {"matrix_multiply", {MatrixArg(identity)}, "Illegal argument count expected 2 got 1"},
      {"matrix_multiply", {MatrixArg(identity), 3}, "Illegal argument type expected array"},
      {"matrix_transform_vertex", {1, 0, 0, 0}, "Illegal argument type"},
  };
  for (const Case& c : cases) {
    errors.Clear();
    CallResult result = CallBuiltinWith(c.name, c.args.data(), c.args.size());
    EXPECT_NE(std::string::npos, errors.Message().find(c.message)) << c.name << ": " << errors.Message();
    EXPECT_EQ(KIND_UNDEFINED, result.Kind()) << c.name;
  }
}

TEST_F(MatrixBuiltinsTest, GetAndSetReachTheGpuMatrices) {
  CallResult translate = CallBuiltin("matrix_build", {5, 6, 7, 0, 0, 0, 1, 1, 1});
  CallBuiltin("matrix_set", {2, Arg(translate.value())});
  EXPECT_EQ(5.0f, World()[12]);
  EXPECT_EQ(7.0f, World()[14]);
  const std::vector<double> back = Reals(CallBuiltin("matrix_get", {2}));
  ASSERT_EQ(16u, back.size());
  EXPECT_EQ(6.0, back[13]);
  // A short row is refused, not read past its end.
  CallResult shortRow = CallBuiltin("matrix_build_identity", {});
  ScriptValue& array = shortRow.value();
  array.array->rows[0].length = 15;
  errors.Clear();
  CallBuiltin("matrix_set", {2, Arg(array)});
  array.array->rows[0].length = 16;
  EXPECT_NE(std::string::npos, errors.Message().find("Illegal matrix"));
  EXPECT_EQ(5.0f, World()[12]);
}

TEST_F(MatrixBuiltinsTest, StackPushesMultipliesAndNeverLosesItsBase) {
  EXPECT_EQ(1.0, CallBuiltin("matrix_stack_is_empty", {}).Real());
  CallResult translate = CallBuiltin("matrix_build", {1, 0, 0, 0, 0, 0, 1, 1, 1});
  CallResult scale = CallBuiltin("matrix_build", {0, 0, 0, 0, 0, 0, 2, 2, 2});
  CallBuiltin("matrix_stack_push", {Arg(scale.value())});
  CallBuiltin("matrix_stack_push", {Arg(translate.value())});
  // The pushed matrix applies first, then what the stack held.
  CallResult top = CallBuiltin("matrix_stack_top", {});
  ExpectPoint(Reals(CallBuiltin("matrix_transform_vertex", {Arg(top.value()), 0, 0, 0})), 2, 0, 0);

  errors.Clear();
  CallBuiltin("matrix_stack_push", {"text"});
  EXPECT_EQ("matrix_stack_push() - argument must be matrix", errors.Message());
  EXPECT_EQ(Reals(top), Reals(CallBuiltin("matrix_stack_top", {})));

  CallBuiltin("matrix_stack_pop", {});
  CallBuiltin("matrix_stack_pop", {});
  CallBuiltin("matrix_stack_pop", {});  // below the base: the base resets
  EXPECT_EQ(1.0, CallBuiltin("matrix_stack_is_empty", {}).Real());
  EXPECT_EQ(Reals(CallBuiltin("matrix_build_identity", {})), Reals(CallBuiltin("matrix_stack_top", {})));

  errors.Clear();
  for (int i = 0; i < 50; ++i) CallBuiltin("matrix_stack_push", {});
  EXPECT_FALSE(errors.Raised());
  CallBuiltin("matrix_stack_push", {});
  EXPECT_EQ("matrix_stack_push() - stack is full", errors.Message());
}

TEST_F(MatrixBuiltinsTest, FrustumTestsSpheresAgainstTheViewAndProjection) {
  // Before any build every plane is the placeholder, which only the origin
  // with radius 0 passes.
  EXPECT_EQ(1.0, CallBuiltin("frustum_test_sphere", {0, 0, 0, 0}).Real());
  EXPECT_EQ(0.0, CallBuiltin("frustum_test_sphere", {1, 1, 1, 0}).Real());

  Matrix44 identity;
  MatrixIdentity(identity);
  Graphics_SetMatrix(eMatrix_View, identity);
  Graphics_SetMatrix(eMatrix_Projection, identity);
  EXPECT_EQ(0.0, CallBuiltin("frustum_build", {}).Real());
  EXPECT_EQ(1.0, CallBuiltin("frustum_test_sphere", {0, 0, 0.5, 0}).Real());
  EXPECT_EQ(0.0, CallBuiltin("frustum_test_sphere", {2, 0, 0.5, 0.5}).Real());
  EXPECT_EQ(1.0, CallBuiltin("frustum_test_sphere", {2, 0, 0.5, 1.5}).Real());
}

}  // namespace
