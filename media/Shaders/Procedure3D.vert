// The procedure tunnel: every frame surface is pushed out along its normal, by uRadius at the
// camera growing by uSlope per metre of distance up to uMaxRadius, so far frames stay visible.
#ifdef GL_ES
attribute vec3 inVertexPosition;
attribute vec3 inVertexNormal;
attribute vec4 inVertexColor;
attribute vec2 inTexCoord0;
#define POSITION inVertexPosition
#define NORMAL inVertexNormal
#define COLOUR inVertexColor.bgra
#define TEXCOORD inTexCoord0
#else
#define POSITION gl_Vertex.xyz
#define NORMAL gl_Normal
#define COLOUR gl_Color
#define TEXCOORD gl_MultiTexCoord0.xy
#endif
uniform mat4 uWVPMatrix;
uniform mat4 uWMatrix;
uniform float uRadius;
uniform float uMaxRadius;
uniform float uSlope;
uniform vec3 uMatColor;
varying vec4 vColour;
varying vec3 vNormal;
varying vec2 vTextureCoord0;

void main()
{
	float distance = (uWVPMatrix * vec4(POSITION, 1.0)).w;
	float radius = min(uRadius + uSlope * distance, uMaxRadius);
	gl_Position = uWVPMatrix * vec4(POSITION + radius * NORMAL, 1.0);
	vColour = vec4(uMatColor, 1.0) * COLOUR;
	vNormal = normalize((uWMatrix * vec4(NORMAL, 0.0)).xyz);
	vTextureCoord0 = TEXCOORD;
}
