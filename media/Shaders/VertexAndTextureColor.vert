// A texture tinted by the vertex colours: colour and texture coordinate pass through.
#ifdef GL_ES
attribute vec3 inVertexPosition;
attribute vec4 inVertexColor;
attribute vec2 inTexCoord0;
varying vec4 vColour;
#endif
uniform mat4 uWVPMatrix;
varying vec2 vTextureCoord0;

void main()
{
#ifdef GL_ES
	vColour = clamp(inVertexColor.bgra, 0.0, 1.0);
	vTextureCoord0 = inTexCoord0;
	gl_Position = uWVPMatrix * vec4(inVertexPosition, 1.0);
#else
	gl_FrontColor = gl_Color;
	gl_BackColor = gl_Color;
	vTextureCoord0 = gl_MultiTexCoord0.xy;
	gl_Position = uWVPMatrix * gl_Vertex;
#endif
}
